#pragma once
// Esc in a text box that has a selection drops the selection; only an Esc
// that no control takes for itself closes the window.
class QWidget;

namespace zanpo::app {

// Drops the selection of the text box (a line, a spin box's line or a
// multi-line box) that has the focus; false when there is none to drop.
bool dropTextSelection(QWidget* focus);

}  // namespace zanpo::app
