#pragma once
// A kill formula as players trade them: a kind (杀肖) and a whole-number
// expression over the draws before the one it is for (特+平1). The
// expression is held as steps on a stack, read once when parsed and run for
// every draw judged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/formula/draw_series.h"

namespace zanpo {

// How the value v of the expression is used (n = ((v - 1) mod 49) + 1): 杀号
// kills n; 杀肖 the animal of n; 杀尾 the tail v mod 10; 杀头 the head v mod 5;
// 杀波 the colour wave of n; 杀行 the element of n.
enum class FormulaKind { Number, Zodiac, Tail, Head, Wave, Element };
inline constexpr std::array<FormulaKind, 6> kFormulaKinds = {FormulaKind::Number, FormulaKind::Zodiac,
                                                             FormulaKind::Tail,   FormulaKind::Head,
                                                             FormulaKind::Wave,   FormulaKind::Element};
// "杀号" "杀肖" "杀尾" "杀头" "杀波" "杀行".
std::string_view kindName(FormulaKind kind);
std::optional<FormulaKind> kindNamed(std::string_view name);

// 特, 平1 .. 平6 and 和 (the sum of all seven).
enum class FormulaVariable : std::uint8_t { Special, Regular1, Regular2, Regular3, Regular4, Regular5, Regular6, Sum };

struct FormulaStep {
  enum class Op : std::uint8_t {
    Constant,  // pushes value
    Variable,  // pushes the variable of the draw `back` draws before
    Issue,     // pushes 期, the judged draw's issue within its year
    Add,
    Subtract,
    Multiply,
    Modulo,  // mathematical, by value (at least 1)
    Negate,
    Tail,      // 尾(x) = x mod 10
    Head,      // 头(x) = floor(x / 10)
    DigitSum,  // 合(x) = the sum of the decimal digits of |x|
  };
  Op op = Op::Constant;
  FormulaVariable variable = FormulaVariable::Special;
  int back = 1;
  std::int64_t value = 0;
};

inline constexpr int kFarthestBack = 10;

// a mod n for n ≥ 1, always 0 .. n-1: -3 mod 10 = 7.
constexpr std::int64_t modulo(std::int64_t a, std::int64_t n) {
  const std::int64_t r = a % n;
  return r < 0 ? r + n : r;
}

struct Formula {
  FormulaKind kind = FormulaKind::Number;
  std::vector<FormulaStep> steps;  // postfix
  // How many draws before the judged one it reads: the farthest [k], and 1
  // when it reads none, so that the history's first draw is never judged.
  int reach = 1;
};

// The value for one draw: `before` holds the draws before it, oldest first,
// at least `reach` of them; `issue` is the draw's own 期. Whole numbers of 64
// bits that wrap around beyond ±9.2·10¹⁸, so every formula has a value.
std::int64_t formulaValue(const Formula& formula, std::span<const SeriesDraw> before, int issue);

}  // namespace zanpo
