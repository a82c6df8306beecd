#pragma once
// Reading a formula as the player writes it: "杀肖 特+平1", the kind and the
// expression split by blanks or a colon ("：" or ":"). Full-width digits,
// signs and brackets count as their ASCII forms, and − and × as - and *. A
// formula that does not read is refused with where, counted in characters,
// and what was expected there; nothing else is refused.
#include <optional>
#include <string>
#include <string_view>

#include "core/formula/formula.h"

namespace zanpo {

struct FormulaError {
  int position = 0;  // 1-based, in characters of the whole text; one past the end when it ended too soon
  std::string_view expected;  // "这里应是数字或变量"
};

// "公式第 5 个字：这里应是数字或变量".
std::string errorText(const FormulaError& error);

struct ParsedFormula {
  std::optional<Formula> formula;
  FormulaError error;  // when there is no formula
};

// The text is UTF-8; a byte that is not part of a well-formed character
// counts as one character.
ParsedFormula parseFormula(std::string_view text);

}  // namespace zanpo
