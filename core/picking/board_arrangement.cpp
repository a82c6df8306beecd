/*
 * Fills the twelve board columns in either order, each pairing a slot with its animal in that
 * year: in 2015 the Number order starts with slot 01 羊, the Zodiac order with 鼠 in slot 08.
 */
#include "core/picking/board_arrangement.h"

#include "core/numbers/zodiac.h"

namespace zanpo {

std::array<BoardColumn, 12> boardColumns(BoardArrangement a, int year) {
  std::array<BoardColumn, 12> columns{};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (a == BoardArrangement::Zodiac) {
      const std::string_view animal = kTraditionalAnimals[i];
      columns[i] = {slotOfAnimalInYear(animal, year), animal};
    } else {
      const int slot = static_cast<int>(i) + 1;
      columns[i] = {slot, animalOfSlotInYear(slot, year)};
    }
  }
  return columns;
}

}  // namespace zanpo
