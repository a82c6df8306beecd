#pragma once
// Files, reports and the clipboard end their lines with CR LF; the edit
// boxes work with LF alone.
#include <QString>

namespace zanpo::app {

inline QString toWidgetText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
inline QString toFileText(QString text) { return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }

}  // namespace zanpo::app
