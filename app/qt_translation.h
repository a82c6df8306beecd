#pragma once
// Qt's own Chinese translation, so that the standard dialogs and buttons
// (Yes/No/Cancel, the font and colour dialogs) speak Chinese whatever the
// machine's locale.
class QCoreApplication;

namespace zanpo::app {

// False when the translation file is not installed; the dialogs then stay in English.
bool installQtTranslation(QCoreApplication& app);

}  // namespace zanpo::app
