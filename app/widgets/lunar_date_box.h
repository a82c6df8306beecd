#pragma once
// A Gregorian date box with the Chinese lunar date of its date beside it, so
// that players who count draw days by the lunar calendar see both.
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
  // "甲午年(马) 腊月二十"; empty for a date the lunar calendar cannot show.
  QString lunarText() const;

 signals:
  void dateChanged(const QDate& date);

 private:
  void showLunarDate(const QDate& date);

  QDateEdit* edit_;
  QLabel* lunar_;
};

}  // namespace zanpo::app
