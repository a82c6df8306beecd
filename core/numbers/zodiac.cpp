/*
 * Maps years and slots to animals on a twelve-year cycle anchored at 1984 and gives the Numbers of
 * each slot.
 */
#include "core/numbers/zodiac.h"

namespace zanpo {
namespace {
// Keeps the result in 0..m-1 for negative a: 1983 gives -1 % 12 = -1, then 11, which is 猪.
int positiveModulo(int a, int m) { return ((a % m) + m) % m; }
}  // namespace

std::string_view animalOfYear(int year) {
  // 1984 was a 鼠 year.
  return kTraditionalAnimals[static_cast<std::size_t>(positiveModulo(year - 1984, 12))];
}

std::string_view animalOfSlotInYear(int slot, int year) { return animalOfYear(year - slot + 1); }

int slotOfAnimalInYear(std::string_view animal, int year) {
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (animalOfSlotInYear(slot, year) == animal) return slot;
  return 0;
}

NumberMask maskOfSlot(int slot) {
  NumberMask mask = 0;
  // Steps by 12 from the slot, so slot 1 gives 01 13 25 37 49 and every other slot four Numbers.
  for (Number n = slot; n <= kNumberCount; n += kSlotCount) mask |= bitOf(n);
  return mask;
}

std::vector<Number> numbersOfSlot(int slot) { return numbersIn(maskOfSlot(slot)); }

}  // namespace zanpo
