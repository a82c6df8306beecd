#pragma once
// A text box that Tab leaves like any other control, so that the keyboard
// can walk a page; Ctrl+Tab, and pasting, still put tabs in.
class QPlainTextEdit;

namespace zanpo::app {

void letTabLeave(QPlainTextEdit* box);

}  // namespace zanpo::app
