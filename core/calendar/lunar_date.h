#pragma once
// Gregorian dates as dates of the Chinese lunar calendar, as printed calendars
// show them: the year's 干支 and animal, the month and the day.
#include <optional>
#include <string>
#include <string_view>

namespace zanpo {

struct LunarDate {
  std::string_view stemBranch;  // the lunar year's 干支, "甲午"
  std::string_view animal;      // the lunar year's animal, "马"
  int month = 0;                // 1..12
  bool leapMonth = false;       // a 闰 month, which follows the month of the same number
  int day = 0;                  // 1..30
};

// The lunar date of a Gregorian date in China's time zone (UTC+8); the lunar
// year, its 干支 and its animal change on 正月初一, not on 1 January or at 立春.
// nullopt for a date that does not exist or that the calendar cannot compute.
std::optional<LunarDate> lunarDate(int year, int month, int day);

// The lottery year of a date: the Gregorian year in which the lunar year in
// force on that date began, so that it switches on 正月初一 (2026-02-16 is in
// 2025, 2026-02-17 in 2026). nullopt where lunarDate has no answer.
std::optional<int> lotteryYearOf(int year, int month, int day);
// The 干支 of a lunar year by the Gregorian year in which it began: 2026 -> "丙午".
std::string_view stemBranchOfYear(int year);

// "正月" "二月" .. "十月" "冬月" "腊月", with "闰" before a leap month.
std::string lunarMonthName(int month, bool leapMonth);
// "初一" .. "初十" "十一" .. "十九" "二十" "廿一" .. "廿九" "三十".
std::string_view lunarDayName(int day);
// "甲午年(马) 腊月二十".
std::string lunarText(const LunarDate& date);

}  // namespace zanpo
