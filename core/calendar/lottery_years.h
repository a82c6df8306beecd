#pragma once
// The lottery years of the dates of a long history. lotteryYearOf asks the
// calendar about every date, which beyond the published table means an
// astronomical computation each time; only the dates between 21 January and
// 20 February can fall on either side of 正月初一, so here the calendar is
// asked once per Gregorian year, for the day of its 正月初一.
#include <optional>
#include <unordered_map>

namespace zanpo {

class LotteryYears {
 public:
  // The same as lotteryYearOf(year, month, day) for every date.
  std::optional<int> of(int year, int month, int day);

 private:
  // 正月初一 of a Gregorian year as month * 100 + day; nullopt where the
  // calendar has no answer.
  std::optional<int> newYearDay(int year);

  std::unordered_map<int, std::optional<int>> newYearDays_;
};

}  // namespace zanpo
