#pragma once
// The sections of the statistics report: what each one counts and how its
// working text is prepared.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zanpo::stats {

struct StatisticsFamily {
  std::string_view title;
  // Names separated by single spaces, in report order; empty for the family
  // that counts the 49 Numbers.
  std::string_view members;
  bool halfWidth;
  // Deleted in this order before counting, so that a longer name does not
  // count for the shorter names inside it.
  std::string_view removedFirst;
  // Members counted first and then deleted in this order before the other
  // members are counted ("11合" must not count for "1合").
  std::string_view countedFirst;
  // Replaces every name of the ExpansionTable by its Numbers before counting;
  // its section is shown even when nothing was counted.
  bool expandsNames;
};

// The 21 families, in report order.
std::span<const StatisticsFamily> statisticsFamilies();

// The texts a family counts: its member names, or "01" .. "49".
std::vector<std::string> memberTokens(const StatisticsFamily& family);

// The single-space separated words of a table cell.
std::vector<std::string_view> words(std::string_view text);

}  // namespace zanpo::stats
