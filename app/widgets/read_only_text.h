#pragma once
// A text box the player reads but does not edit (号码属性, 帮助, the statistics
// report, the update notes): read-only, yet the keyboard still moves through
// it and selects in it (Ctrl+Home, Ctrl+End, Page Down, Shift with the
// arrows), which a plain read-only box leaves to the mouse alone.
#include <QPlainTextEdit>

namespace zanpo::app {

inline void makeReadOnly(QPlainTextEdit* box) {
  box->setReadOnly(true);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace zanpo::app
