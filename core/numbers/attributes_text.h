#pragma once
// The reference text of the number-attributes page (E编辑框).
#include <string>

namespace zanpo {

// The element tables of the page run from this lottery year to the page's
// own year (or show that year alone when it is earlier).
inline constexpr int kAttributesFirstYear = 2004;

// CR LF line ends; begins with an empty line, one empty line between
// sections. Built from the CategoryTable of the lottery year and the 纳音
// rule; the zodiac section ends with that year's animal of every slot.
std::string attributesText(int year);

}  // namespace zanpo
