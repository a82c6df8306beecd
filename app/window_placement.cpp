#include "app/window_placement.h"

#include <algorithm>

namespace zanpo::app {

QPoint centredTopLeft(const QSize& window, const QRect& available) {
  const QPoint centred = available.topLeft() + QPoint((available.width() - window.width()) / 2,
                                                      (available.height() - window.height()) / 2);
  return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}

}  // namespace zanpo::app
