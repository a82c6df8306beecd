#pragma once
// OpenCC's traditional-to-simplified character table, one character for one,
// as two strings of equal length: kOpenccSimplified[i] is the simplified form
// of kOpenccTraditional[i]. Every character is in the Basic Multilingual Plane.
#include <string_view>

namespace zanpo::stats {

extern const std::u16string_view kOpenccTraditional;
extern const std::u16string_view kOpenccSimplified;

}  // namespace zanpo::stats
