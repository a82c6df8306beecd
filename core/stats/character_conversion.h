#pragma once
// The two character conversions of the counter: traditional to simplified
// and full width to half width. Both replace one whole character by one
// character and leave everything else, malformed bytes included, as it was.
#include <string>
#include <string_view>

namespace zanpo::stats {

// The simplified form of one character; the character itself when it has none.
char32_t simplifiedChar(char32_t c);
// The half-width form of one character; the character itself when it has none.
char32_t halfWidthChar(char32_t c);

std::string toSimplified(std::string_view text);
std::string toHalfWidth(std::string_view text);

}  // namespace zanpo::stats
