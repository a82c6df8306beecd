#pragma once
// The reference text of the number-attributes page (E编辑框).
#include <string>

namespace zanpo {

// The element tables of the page cover these lottery years.
inline constexpr int kAttributesFirstYear = 2004;
inline constexpr int kAttributesLastYear = 2015;

// CR LF line ends; begins with an empty line, one empty line between
// sections. Built from the CategoryTable and the 纳音 rule.
std::string attributesText();

}  // namespace zanpo
