#pragma once
// The face of the window's text.
//
// Every caption is Chinese mixed with digits. A default face without Han
// characters sets each caption in two faces, its own for the digits and a
// fallback chosen by script for the rest (under a non-Chinese locale, often
// the Japanese cut of the family, with its own forms of some characters),
// and each face is read from disk before the first paint. Unless the
// default face has Simplified Chinese itself, the Simplified Chinese
// sans-serif face of the fonts installed with the program comes first, with
// the default behind it for anything it lacks.
#include <QString>

class QApplication;

namespace zanpo::app {

inline const QString kChineseSansFamily = QStringLiteral("Noto Sans CJK SC");

// Once, right after the application is made.
void useChineseSansFont(QApplication& app);

}  // namespace zanpo::app
