/*
 * Checks lunarDate, which turns a Gregorian date into a lunar one, against printed calendars, and
 * also checks its month and day names, its refusal of dates that do not exist, and that every day
 * from 1901 to 2099 follows the day before. It also checks lotteryYearOf, whose year turns on
 * 正月初一. Each test calls the functions directly with year, month and day as plain ints. lunarDate
 * returns an optional that is empty for an impossible date. Beyond the published table, each day's
 * lottery year is compared with the lunar month that lunarDate reports for that same day.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/calendar/lunar_date.h"

namespace zanpo {
namespace {

// One row of a printed calendar: the Gregorian date, then the year's 干支 and animal, the lunar
// month with its leap flag, the lunar day, and the full text lunarText must give.
struct Published {
  int year, month, day;
  std::string_view stemBranch, animal;
  int lunarMonth;
  bool leap;
  int lunarDay;
  std::string_view text;
};

// From printed calendars. Several are months that ICU's astronomy alone gets
// wrong: a new moon close to midnight (1954, 2027, 2030, 2057) or the leap
// month one month late (1917, 1987).
TEST(LunarDate, DatesOfPublishedCalendars) {
  // Pairs on either side of a new year check that 干支 and animal change exactly on 正月初一: 2015-02-18
  // is still 甲午 腊月三十, and 2015-02-19 is 乙未 正月初一. Leap rows check the 闰 flag together with the
  // number, which repeats the month before.
  const Published cases[] = {
      {2015, 2, 8, "甲午", "马", 12, false, 20, "甲午年(马) 腊月二十"},
      {2015, 2, 18, "甲午", "马", 12, false, 30, "甲午年(马) 腊月三十"},
      {2015, 2, 19, "乙未", "羊", 1, false, 1, "乙未年(羊) 正月初一"},
      {2020, 5, 22, "庚子", "鼠", 4, false, 30, "庚子年(鼠) 四月三十"},
      {2020, 5, 23, "庚子", "鼠", 4, true, 1, "庚子年(鼠) 闰四月初一"},
      {2020, 6, 21, "庚子", "鼠", 5, false, 1, "庚子年(鼠) 五月初一"},
      {2023, 3, 22, "癸卯", "兔", 2, true, 1, "癸卯年(兔) 闰二月初一"},
      {2023, 4, 20, "癸卯", "兔", 3, false, 1, "癸卯年(兔) 三月初一"},
      {2033, 11, 22, "癸丑", "牛", 11, false, 1, "癸丑年(牛) 冬月初一"},
      {2033, 12, 22, "癸丑", "牛", 11, true, 1, "癸丑年(牛) 闰冬月初一"},
      {2034, 1, 20, "癸丑", "牛", 12, false, 1, "癸丑年(牛) 腊月初一"},
      {2034, 2, 19, "甲寅", "虎", 1, false, 1, "甲寅年(虎) 正月初一"},
      {2014, 10, 24, "甲午", "马", 9, true, 1, "甲午年(马) 闰九月初一"},
      {1984, 11, 23, "甲子", "鼠", 10, true, 1, "甲子年(鼠) 闰十月初一"},
      {2000, 2, 5, "庚辰", "龙", 1, false, 1, "庚辰年(龙) 正月初一"},
      {1917, 3, 23, "丁巳", "蛇", 2, true, 1, "丁巳年(蛇) 闰二月初一"},
      {1987, 7, 26, "丁卯", "兔", 6, true, 1, "丁卯年(兔) 闰六月初一"},
      {1987, 8, 24, "丁卯", "兔", 7, false, 1, "丁卯年(兔) 七月初一"},
      {1954, 2, 3, "甲午", "马", 1, false, 1, "甲午年(马) 正月初一"},
      {2027, 2, 6, "丁未", "羊", 1, false, 1, "丁未年(羊) 正月初一"},
      {2030, 2, 2, "己酉", "鸡", 12, false, 30, "己酉年(鸡) 腊月三十"},
      {2030, 2, 3, "庚戌", "狗", 1, false, 1, "庚戌年(狗) 正月初一"},
      {2057, 9, 28, "丁丑", "牛", 9, false, 1, "丁丑年(牛) 九月初一"},
      {1901, 1, 1, "庚子", "鼠", 11, false, 11, "庚子年(鼠) 冬月十一"},
      {2099, 12, 31, "己未", "羊", 11, false, 20, "己未年(羊) 冬月二十"},
      // Beyond the published range ICU computes.
      {2100, 2, 9, "庚申", "猴", 1, false, 1, "庚申年(猴) 正月初一"},
  };
  for (const Published& c : cases) {
    // The assertions below do not print the date, so the trace tags each failure with it.
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const auto lunar = lunarDate(c.year, c.month, c.day);
    // ASSERT ends this case before an empty optional would be dereferenced.
    ASSERT_TRUE(lunar.has_value());
    EXPECT_EQ(lunar->stemBranch, c.stemBranch);
    EXPECT_EQ(lunar->animal, c.animal);
    EXPECT_EQ(lunar->month, c.lunarMonth);
    EXPECT_EQ(lunar->leapMonth, c.leap);
    EXPECT_EQ(lunar->day, c.lunarDay);
    EXPECT_EQ(lunarText(*lunar), c.text);
  }
}

// Months 11 and 12 have their own names, 冬月 and 腊月, and a leap month takes 闰 in front. Days 1 to
// 10 take 初, days 21 to 29 take 廿, and 20 and 30 are written 二十 and 三十.
TEST(LunarDate, NamesOfMonthsAndDays) {
  EXPECT_EQ(lunarMonthName(1, false), "正月");
  EXPECT_EQ(lunarMonthName(10, false), "十月");
  EXPECT_EQ(lunarMonthName(11, false), "冬月");
  EXPECT_EQ(lunarMonthName(12, false), "腊月");
  EXPECT_EQ(lunarMonthName(6, true), "闰六月");
  const std::pair<int, std::string_view> days[] = {{1, "初一"},  {10, "初十"}, {11, "十一"}, {19, "十九"},
                                                   {20, "二十"}, {21, "廿一"}, {29, "廿九"}, {30, "三十"}};
  for (const auto& [day, name] : days) EXPECT_EQ(lunarDayName(day), name) << day;
}

// A month or day out of range, or a day past the month's end, gives no value. 2016-02-29 exists
// only because 2016 is a Gregorian leap year.
TEST(LunarDate, DatesThatDoNotExistHaveNone) {
  EXPECT_FALSE(lunarDate(2015, 2, 29).has_value());
  EXPECT_FALSE(lunarDate(2015, 13, 1).has_value());
  EXPECT_FALSE(lunarDate(2015, 0, 1).has_value());
  EXPECT_FALSE(lunarDate(2015, 4, 31).has_value());
  EXPECT_FALSE(lunarDate(2015, 1, 0).has_value());
  EXPECT_TRUE(lunarDate(2016, 2, 29).has_value());
}

// Every day from 1901 to 2099 follows the day before: the next day of the
// month, or day 1 of the next month after a month of 29 or 30 days; a leap
// month follows the month of its number; the year, its 干支 and its animal
// change only on 正月初一, which falls between 21 January and 20 February.
TEST(LunarDate, EveryDayFrom1901To2099FollowsTheDayBefore) {
  using namespace std::chrono;
  // The chrono month and day convert only to unsigned, hence the double casts before the ints that
  // lunarDate takes.
  auto at = [](sys_days d) {
    const year_month_day g(d);
    return lunarDate(static_cast<int>(g.year()), static_cast<int>(static_cast<unsigned>(g.month())),
                     static_cast<int>(static_cast<unsigned>(g.day())));
  };
  // Formats the Gregorian date for failure messages.
  auto shown = [](sys_days d) {
    const year_month_day g(d);
    return std::to_string(static_cast<int>(g.year())) + "-" + std::to_string(static_cast<unsigned>(g.month())) +
           "-" + std::to_string(static_cast<unsigned>(g.day()));
  };
  // Starts from 1901-01-01 and compares each following day only with the one just before it.
  const sys_days first = sys_days(year(1901) / 1 / 1), last = sys_days(year(2099) / 12 / 31);
  auto previous = at(first);
  ASSERT_TRUE(previous.has_value());
  int newYears = 0, leapMonths = 0;
  for (sys_days d = first + days(1); d <= last; d += days(1)) {
    const auto today = at(d);
    ASSERT_TRUE(today.has_value()) << shown(d);
    SCOPED_TRACE(testing::Message() << shown(d) << " " << lunarText(*today));
    // A day other than 1 must continue the same month: the day is one more, and the month, leap
    // flag and 干支 are the same.
    if (today->day != 1) {
      ASSERT_EQ(today->day, previous->day + 1);
      ASSERT_EQ(today->month, previous->month);
      ASSERT_EQ(today->leapMonth, previous->leapMonth);
      ASSERT_EQ(today->stemBranch, previous->stemBranch);
      previous = today;
      continue;
    }
    // A new month can start only after day 29 or day 30.
    ASSERT_TRUE(previous->day == 29 || previous->day == 30);
    // A leap month repeats the previous month's number and never follows another leap month.
    // Otherwise the number steps by one, and % 12 + 1 wraps 12 to 1.
    if (today->leapMonth) {
      ++leapMonths;
      ASSERT_EQ(today->month, previous->month);
      ASSERT_FALSE(previous->leapMonth);
    } else {
      ASSERT_EQ(today->month, previous->month % 12 + 1);
    }
    // Only a non-leap month 1 starts a year. Its Gregorian date must lie from 21 January to 20
    // February, and both 干支 and animal must change. Any other day 1 keeps them.
    if (today->month == 1 && !today->leapMonth) {
      ++newYears;
      const year_month_day g(d);
      ASSERT_TRUE(g >= g.year() / 1 / 21 && g <= g.year() / 2 / 20);
      ASSERT_NE(today->stemBranch, previous->stemBranch);
      ASSERT_NE(today->animal, previous->animal);
    } else {
      ASSERT_EQ(today->stemBranch, previous->stemBranch);
      ASSERT_EQ(today->animal, previous->animal);
    }
    previous = today;
  }
  // There is one 正月初一 in each Gregorian year from 1901 to 2099, so 199.
  EXPECT_EQ(newYears, 199);
  // Seven leap months in every 19 years, near enough: 73 in these 199.
  EXPECT_EQ(leapMonths, 73);
}

// The lottery year turns on 正月初一, not on 1 January.
TEST(LunarDate, LotteryYearOfADate) {
  // A Gregorian date and the lottery year it belongs to. 2033-12-22 and 2034-01-20 both fall
  // before the 2034 new year, so both belong to 2033.
  struct Case {
    int year, month, day, lotteryYear;
  } cases[] = {
      {2026, 2, 16, 2025}, {2026, 2, 17, 2026}, {2026, 1, 1, 2025},  {2026, 12, 14, 2026},
      {2015, 2, 18, 2014}, {2015, 2, 19, 2015}, {2034, 1, 20, 2033}, {2033, 12, 22, 2033},
      {1901, 1, 1, 1900},  {1901, 2, 18, 1900}, {1901, 2, 19, 1901}, {2099, 1, 20, 2098},
      {2099, 1, 21, 2099}, {2099, 12, 31, 2099},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lotteryYearOf(c.year, c.month, c.day), c.lotteryYear) << c.year << "-" << c.month << "-" << c.day;
  // An impossible date gives nullopt, not a year.
  EXPECT_EQ(lotteryYearOf(2026, 2, 30), std::nullopt);
  // The 干支 is named by the lottery year's number.
  EXPECT_EQ(stemBranchOfYear(2026), "丙午");
  EXPECT_EQ(stemBranchOfYear(2015), "乙未");
  EXPECT_EQ(stemBranchOfYear(1901), "辛丑");
}

// Beyond the published table the year's 正月初一 is computed once and kept;
// every day still gets the answer that its own lunar date gives.
TEST(LunarDate, LotteryYearBeyondTheTableFollowsEachDaysLunarDate) {
  // Each year is walked twice, so on the second pass every answer comes after the year's new year
  // was computed and kept on the first.
  for (int year : {2100, 2150, 2500}) {
    for (int pass = 0; pass < 2; ++pass) {
      for (std::chrono::sys_days day{std::chrono::year(year) / 1 / 1};
           day < std::chrono::sys_days{std::chrono::year(year) / 3 / 1}; day += std::chrono::days(1)) {
        const std::chrono::year_month_day date(day);
        const int y = int(date.year()), m = int(unsigned(date.month())), d = int(unsigned(date.day()));
        const auto lunar = lunarDate(y, m, d);
        ASSERT_TRUE(lunar);
        // A lunar month of 11 or 12 in January or February means 正月初一 has not come yet, so the day
        // belongs to the year before. A 2100 January day in lunar month 12, for example, gives
        // 2099.
        ASSERT_EQ(lotteryYearOf(y, m, d), lunar->month >= 11 && m <= 2 ? y - 1 : y) << y << "-" << m << "-" << d;
      }
    }
    // 31 December always lies after that year's 正月初一.
    EXPECT_EQ(lotteryYearOf(year, 12, 31), year);
  }
}

}  // namespace
}  // namespace zanpo
