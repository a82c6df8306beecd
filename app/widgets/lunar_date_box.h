#pragma once
// Stand-in for the lunar date box: a date edit with a calendar pop-up and an
// empty lunar label, with the real widget's interface.
#include <QDate>
#include <QWidget>

class QDateEdit;
class QLabel;

namespace zanpo::app {

class LunarDateBox : public QWidget {
  Q_OBJECT
 public:
  explicit LunarDateBox(QWidget* parent = nullptr);
  QDate date() const;
  void setDate(const QDate& date);
  QString lunarText() const;

 signals:
  void dateChanged(const QDate& date);

 private:
  QDateEdit* edit_;
  QLabel* lunar_;
};

}  // namespace zanpo::app
