#pragma once
// The window as a second start of the program leaves it: shown, not
// minimised, above the others and active, where the window system lets a
// program raise itself.
#include <QWidget>

namespace zanpo::app {

void bringToFront(QWidget& window);

}  // namespace zanpo::app
