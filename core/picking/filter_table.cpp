/*
 * Finds the zodiac slots a filter's Category covers whole in a year, and the row of a filter by
 * its object name.
 */
#include "core/picking/filter_table.h"

#include "core/numbers/category_table.h"
#include "core/numbers/zodiac.h"

namespace zanpo {

SlotMask linkedSlots(const FilterSpec& filter, const CategoryTable& table) {
  if (!filter.pressesSlots) return 0;
  // at aborts when the filter names a Category that is not in the table.
  const NumberMask members = table.at(filter.category).mask;
  SlotMask slots = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if ((maskOfSlot(slot) & ~members) == 0) slots |= slotBit(slot);
  return slots;
}

std::optional<std::size_t> findFilter(std::string_view objectName) {
  for (std::size_t i = 0; i < kFilters.size(); ++i)
    if (kFilters[i].objectName == objectName) return i;
  return std::nullopt;
}

}  // namespace zanpo
