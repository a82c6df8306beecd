#pragma once
// The lottery year that a command works in: "--year YYYY" among its
// arguments, or else the lottery year of today's local date.
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/date_arg.h"
#include "cli/shown_arg.h"
#include "core/calendar/lunar_date.h"

namespace zanpo::cli {

inline constexpr int kFirstChosenYear = 1901;
inline constexpr int kLastChosenYear = 2099;

inline LocalDateTime localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

inline int lotteryYearOfToday() {
  const LocalDateTime now = localNow();
  return lotteryYearOf(now.year, now.month, now.day).value_or(now.year);
}

// Takes "--year YYYY" out of args. nullopt, with one line on err, when the
// value is missing or not a year of 1901..2099.
inline std::optional<int> takeYearOption(std::vector<std::string>& args, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--year") continue;
    int year = 0;
    const bool ok = i + 1 < args.size() && args[i + 1].size() == 4 && detail::readDigits(args[i + 1], 0, 4, year) &&
                    year >= kFirstChosenYear && year <= kLastChosenYear;
    if (!ok) {
      err << "--year wants a year of " << kFirstChosenYear << ".." << kLastChosenYear
          << (i + 1 < args.size() ? ", not " + shownArg(args[i + 1]) : std::string()) << "\n";
      return std::nullopt;
    }
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return year;
  }
  return lotteryYearOfToday();
}

}  // namespace zanpo::cli
