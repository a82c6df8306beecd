#include "core/calendar/lottery_years.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/calendar/lunar_date.h"

namespace zanpo {
namespace {

// Every day of the years, in the published table and beyond it, where the
// calendar is computed; also days that do not exist.
TEST(LotteryYears, TheSameAsLotteryYearOfForEveryDay) {
  LotteryYears years;
  for (int year : {1901, 2015, 2026, 2033, 2099, 2100, 2150, 2500}) {
    for (std::chrono::sys_days day{std::chrono::year(year) / 1 / 1};
         day < std::chrono::sys_days{std::chrono::year(year + 1) / 1 / 1}; day += std::chrono::days(1)) {
      const std::chrono::year_month_day date(day);
      const int y = int(date.year()), m = int(unsigned(date.month())), d = int(unsigned(date.day()));
      ASSERT_EQ(years.of(y, m, d), lotteryYearOf(y, m, d)) << y << "-" << m << "-" << d;
    }
  }
  for (const auto& [y, m, d] : {std::tuple{2015, 2, 30}, {2015, 0, 1}, {2015, 13, 1}, {2015, 1, 0}})
    EXPECT_EQ(years.of(y, m, d), lotteryYearOf(y, m, d));
}

}  // namespace
}  // namespace zanpo
