#pragma once
// The lottery year the window works in: the one in force today, which moves
// on by itself when 正月初一 comes while the program runs, or a year chosen
// on the settings page.
#include <QDate>
#include <QObject>
#include <functional>
#include <optional>

class QTimer;

namespace zanpo::app {

class LotteryYear : public QObject {
  Q_OBJECT
 public:
  using Today = std::function<QDate()>;
  explicit LotteryYear(QObject* parent = nullptr);

  int year() const { return year_; }
  // nullopt follows today.
  std::optional<int> chosen() const { return chosen_; }
  void choose(std::optional<int> year);
  // Looks at the calendar again; a timer does so every minute.
  void refresh();
  // Another calendar than the system's, for trying the turn of a year.
  void setToday(Today today);
  // Today by the calendar the window goes by.
  QDate today() const { return today_(); }

 signals:
  void changed(int year);

 private:
  int yearInForce() const;

  Today today_;
  std::optional<int> chosen_;
  int year_;
  QTimer* clock_;
};

}  // namespace zanpo::app
