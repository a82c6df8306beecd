#pragma once
// One family's counts over a text and the section of the report they make.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/stats/statistics_families.h"

namespace zanpo::stats {

// A text after to simplified, and after to simplified and to half width:
// where every family starts its working text.
struct ConvertedText {
  std::string simplified;
  std::string halfWidth;
};
ConvertedText convertText(std::string_view text);

// Per member of the family, in member order.
// The names of the zodiacs and elements count as their Numbers in the
// table of the lottery year.
std::vector<int> countFamily(const StatisticsFamily& family, const ConvertedText& text, int year);

// Empty for a family other than the Number family whose total is 0.
std::string sectionText(const StatisticsFamily& family, std::span<const int> counts);

struct Section {
  std::string text;
  int total = 0;
};
Section sectionOfFamily(const StatisticsFamily& family, std::string_view baseText, int year);

}  // namespace zanpo::stats
