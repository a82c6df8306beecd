#pragma once
// How Numbers, lists and counts are written wherever they are shown or copied.
#include <span>
#include <string>

namespace zanpo {

// "01" .. "49" (any 0..99 as two ASCII digits).
std::string twoDigit(int n);
// Ascending Numbers as two-digit texts joined by single spaces: "01 13 25".
std::string listText(std::span<const int> numbers);
// A non-negative count in full-width digits: 12 -> "１２".
std::string fullWidthDigits(int n);

}  // namespace zanpo
