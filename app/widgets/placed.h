#pragma once
// Controls are created in code at fixed places and carry the names that the
// rest of the program and the tests find them by.
#include <QRect>
#include <QWidget>
#include <utility>

namespace zanpo::app {

// new W(args..., parent), named and placed.
template <typename W, typename... Args>
W* placed(const char* name, const QRect& place, QWidget* parent, Args&&... args) {
  auto* widget = new W(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromUtf8(name));
  widget->setGeometry(place);
  return widget;
}

}  // namespace zanpo::app
