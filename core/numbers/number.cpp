/*
 * Converts Number sets between bit masks and ascending lists; numbersIn reads only bits 1..49.
 */
#include "core/numbers/number.h"

namespace zanpo {

std::vector<Number> numbersIn(NumberMask mask) {
  std::vector<Number> out;
  for (Number n = 1; n <= kNumberCount; ++n)
    if (mask & bitOf(n)) out.push_back(n);
  return out;
}

NumberMask maskOf(const std::vector<Number>& numbers) {
  NumberMask mask = 0;
  for (Number n : numbers) mask |= bitOf(n);
  return mask;
}

}  // namespace zanpo
