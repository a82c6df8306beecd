#pragma once
// The category names that the Number count replaces by their Numbers.
#include <string>
#include <string_view>
#include <vector>

namespace zanpo::stats {

struct Expansion {
  std::string_view name;
  // The Category's Numbers as a list text with one space before and one
  // after, so that the digits never join digits that stand next to the name.
  std::string replacement;
};

// The 115 names in substitution order, the same in every year.
const std::vector<std::string_view>& expansionNames();

// The 115 names in substitution order: every name that contains another
// name of the table comes before it, so a longer name is always taken whole.
// The zodiacs and elements expand to their Numbers in the lottery year.
const std::vector<Expansion>& expansionTable(int year);

}  // namespace zanpo::stats
