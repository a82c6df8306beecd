#pragma once
// A push button with its objectName, caption and place on the page.
#include <QPushButton>

namespace zanpo::app {

inline QPushButton* namedButton(const QString& name, const QString& caption, const QRect& place, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(place);
  return b;
}

}  // namespace zanpo::app
