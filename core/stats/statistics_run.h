#pragma once
// One run of the statistics: the input text in, the report out.
#include <string>
#include <string_view>

namespace zanpo::stats {

// The sections of every family that counted something, in report order; the
// Number family's section always. Lines end with CR LF. Zodiac and element
// names count as their Numbers in the table of the lottery year.
std::string runStatistics(std::string_view input, bool removeBrackets, int year);

}  // namespace zanpo::stats
