#pragma once
// What a formula's value kills, by its kind, in the lottery year of the draw
// it is for. Every value kills something: n = ((v - 1) mod 49) + 1 is always
// a Number, and the tail and head are taken mod 10 and mod 5.
#include <cstdint>
#include <string_view>

#include "core/formula/formula.h"
#include "core/numbers/number.h"

namespace zanpo {

struct FormulaKill {
  // As the player reads it: "07", "马", "3尾", "2头", "红波", "金".
  std::string_view shown;
  NumberMask killed = 0;
};

// The animal of n is taken in `year`, so across 正月初一 the same Numbers
// carry another animal's name; the element of n, and so the Numbers killed
// with it, follow the year too.
FormulaKill killOf(FormulaKind kind, std::int64_t value, int year);

}  // namespace zanpo
