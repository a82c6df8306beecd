#pragma once
// Controls are created in code at fixed places and carry the names that the
// rest of the program and the tests find them by.
#include <QPushButton>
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

// The common case: a push button with its caption.
inline QPushButton* namedButton(const char* name, const QString& caption, const QRect& place, QWidget* parent) {
  return placed<QPushButton>(name, place, parent, caption);
}

}  // namespace zanpo::app
