#pragma once
// Page 号码属性: the reference text of every category of Numbers, read-only.
#include <QWidget>

namespace zanpo::app {

class AttributesPage : public QWidget {
  Q_OBJECT
 public:
  explicit AttributesPage(QWidget* parent);
};

}  // namespace zanpo::app
