/*
 * Parses command-line dates and date-times into LocalDateTime, refusing any text whose layout,
 * digits or calendar values are off. parseDateTime builds on parseDate for its first ten
 * characters, then reads and range-checks the clock fields.
 */
#pragma once
// Dates and moments given on the command line: "YYYY-MM-DD" and
// "YYYY-MM-DD HH:MM:SS", checked against the calendar.
#include <optional>
#include <string_view>

#include "core/text/date_time_text.h"

namespace zanpo::cli {

namespace detail {
// Reads count digits from pos without any bounds check, so callers must check the text's length
// first. Any non-digit fails and leaves value partly built.
inline bool readDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

inline int daysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2000 is leap and 1900 is not, so 1900-02-29 is refused. month must be
  // 1..12, and parseDate checks that before calling.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace detail

// The time fields are zero.
inline std::optional<LocalDateTime> parseDate(std::string_view text) {
  LocalDateTime t;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!detail::readDigits(text, 0, 4, t.year) || !detail::readDigits(text, 5, 2, t.month) ||
      !detail::readDigits(text, 8, 2, t.day))
    return std::nullopt;
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > detail::daysInMonth(t.year, t.month))
    return std::nullopt;
  return t;
}

inline std::optional<LocalDateTime> parseDateTime(std::string_view text) {
  if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
  auto t = parseDate(text.substr(0, 10));
  if (!t || !detail::readDigits(text, 11, 2, t->hour) || !detail::readDigits(text, 14, 2, t->minute) ||
      !detail::readDigits(text, 17, 2, t->second))
    return std::nullopt;
  // Seconds stop at 59, so a leap second such as 23:59:60 is refused.
  if (t->hour > 23 || t->minute > 59 || t->second > 59) return std::nullopt;
  return t;
}

}  // namespace zanpo::cli
