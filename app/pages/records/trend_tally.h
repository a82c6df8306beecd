#pragma once
// The figures that the trend chart and its omission table show for one
// attribute over one range of draws, counted together off the window's
// thread.
#include <memory>
#include <vector>

#include "core/records/drawn_value_counts.h"

namespace zanpo::app {

struct SpecialTally {
  SpecialAttribute attribute = SpecialAttribute::Number;
  int draws = 0;
  std::vector<int> counts;
  std::vector<int> omissions;
  std::vector<int> longestGaps;
  std::vector<double> expected;

  std::size_t size() const { return counts.size(); }
  // A value that came at least as often as chance would have it.
  bool hot(std::size_t value) const { return counts[value] > 0 && counts[value] >= expected[value]; }
};

// `last` 0 counts every draw.
SpecialTally tallySpecial(const RecordLines& lines, SpecialAttribute attribute, std::size_t last);

}  // namespace zanpo::app
