#include "core/calendar/lottery_years.h"

#include <chrono>

#include "core/calendar/lunar_date.h"

namespace zanpo {
namespace {

// 正月初一 falls between these two days of every Gregorian year.
constexpr int kEarliestNewYear = 121;
constexpr int kLatestNewYear = 220;

std::optional<LunarDate> lunarDateOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day date(day);
  return lunarDate(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
}

int monthDayOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day date(day);
  return int(unsigned(date.month())) * 100 + int(unsigned(date.day()));
}

}  // namespace

std::optional<int> LotteryYears::of(int year, int month, int day) {
  const bool exists = month >= 1 && day >= 1 &&
                      std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(unsigned(month)),
                                                  std::chrono::day(unsigned(day)))
                          .ok();
  const std::optional<int> newYear = exists ? newYearDay(year) : std::nullopt;
  if (!newYear) return lotteryYearOf(year, month, day);
  return month * 100 + day >= *newYear ? year : year - 1;
}

std::optional<int> LotteryYears::newYearDay(int year) {
  if (const auto known = newYearDays_.find(year); known != newYearDays_.end()) return known->second;
  // From the latest possible day, back month by month to the first day of
  // 正月: one step, or two when 正月 was short or a leap month followed it.
  std::chrono::sys_days day{std::chrono::year(year) / 2 / 20};
  std::optional<LunarDate> lunar = lunarDateOf(day);
  for (int step = 0; lunar && (lunar->month != 1 || lunar->leapMonth) && step < 2; ++step) {
    day -= std::chrono::days(lunar->day);
    lunar = lunarDateOf(day);
  }
  std::optional<int> found;
  if (lunar && lunar->month == 1 && !lunar->leapMonth) {
    const int monthDay = monthDayOf(day - std::chrono::days(lunar->day - 1));
    if (monthDay >= kEarliestNewYear && monthDay <= kLatestNewYear) found = monthDay;
  }
  return newYearDays_.emplace(year, found).first->second;
}

}  // namespace zanpo
