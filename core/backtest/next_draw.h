#pragma once
// The draw that comes after the newest one of a history, for a pick made
// before it: its year/issue and the date it is expected on.
#include <optional>
#include <string>

#include "core/records/record_file.h"

namespace zanpo {

struct NextDraw {
  std::string yearIssue;  // "2026141"
  std::string drawDate;   // "20261217"
  // The newest draw of the history, which it follows.
  std::string newestYearIssue = {};
  std::string newestDrawDate = {};
};

// The newest whole record line decides. The date is the first day after it
// on one of the weekdays that the last draws fell on (the draws keep a
// weekly rhythm); the issue is the next of the same year, or the first of
// the next year when that date is in it or the year's issues, three digits,
// are used up. nullopt when the history holds no
// whole record line.
std::optional<NextDraw> nextDraw(const RecordLines& lines);

}  // namespace zanpo
