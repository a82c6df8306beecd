#pragma once
// Colour waves and the five elements of the Numbers.
#include <string_view>

#include "core/numbers/number.h"

namespace zanpo {

// "红", "蓝" or "绿".
std::string_view waveOf(Number n);

// The 纳音 element ("金", "木", "水", "火" or "土") of a sexagenary year;
// 1984 is 甲子.
std::string_view nayinElementOfYear(int year);
// Number n carries the element of the year Y - n + 1 in the table of year Y.
std::string_view elementOfNumberInYear(Number n, int year);

inline constexpr std::string_view kElements[] = {"金", "木", "水", "火", "土"};

}  // namespace zanpo
