#pragma once
// Page 号码属性: the reference text of every category of Numbers, read-only.
#include <QWidget>

class QPlainTextEdit;

namespace zanpo::app {

class AttributesPage : public QWidget {
  Q_OBJECT
 public:
  AttributesPage(int year, QWidget* parent);

  // The element blocks run to that year; the zodiac section shows its slots.
  void setYear(int year);

 private:
  QPlainTextEdit* text_;
};

}  // namespace zanpo::app
