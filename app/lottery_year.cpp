#include "app/lottery_year.h"

#include <QTimer>

#include "core/calendar/lunar_date.h"

namespace zanpo::app {
namespace {
// A year that turns at midnight is seen within a minute of it.
constexpr int kCalendarCheckMs = 60 * 1000;
}  // namespace

LotteryYear::LotteryYear(QObject* parent) : QObject(parent), today_(&QDate::currentDate) {
  year_ = yearInForce();
  clock_ = new QTimer(this);
  clock_->setObjectName("AA时钟_生肖年份");
  connect(clock_, &QTimer::timeout, this, &LotteryYear::refresh);
  clock_->start(kCalendarCheckMs);
}

int LotteryYear::yearInForce() const {
  if (chosen_) return *chosen_;
  const QDate today = today_();
  return lotteryYearOf(today.year(), today.month(), today.day()).value_or(today.year());
}

void LotteryYear::choose(std::optional<int> year) {
  chosen_ = year;
  refresh();
}

void LotteryYear::setToday(Today today) {
  today_ = std::move(today);
  refresh();
}

void LotteryYear::refresh() {
  const int now = yearInForce();
  if (now == year_) return;
  year_ = now;
  emit changed(year_);
}

}  // namespace zanpo::app
