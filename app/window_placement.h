#pragma once
// Where the main window first appears: centred in the screen's available
// area, but never with its top-left corner (navigation, title strip) off it,
// as on a small or highly scaled screen.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace zanpo::app {

QPoint centredTopLeft(const QSize& window, const QRect& available);

}  // namespace zanpo::app
