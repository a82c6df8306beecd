#include "core/picking/kill_state.h"

#include <bit>

#include "core/numbers/category_table.h"
#include "core/numbers/zodiac.h"

namespace zanpo {

void KillState::kill(Number n) { killed_ |= bitOf(n); }
void KillState::restore(Number n) { killed_ &= ~bitOf(n); }
void KillState::toggle(Number n) { killed_ ^= bitOf(n); }

std::vector<Number> KillState::remaining() const {
  std::vector<Number> out;
  for (Number n = 1; n <= kNumberCount; ++n)
    if (!isKilled(n)) out.push_back(n);
  return out;
}

int KillState::remainingCount() const { return kNumberCount - std::popcount(killed_); }

void KillState::pressZodiac(int slot) {
  down_ |= slotBit(slot);
  greyCaption_ |= slotBit(slot);
}

void KillState::raiseZodiac(int slot) {
  down_ &= static_cast<SlotMask>(~slotBit(slot));
  greyCaption_ &= static_cast<SlotMask>(~slotBit(slot));
}

void KillState::setFilter(std::size_t filter, bool checked) {
  checked_[filter] = checked;
  const FilterSpec& def = kFilters[filter];
  const NumberMask members = CategoryTable::get().at(def.category).mask;
  if (checked)
    killed_ |= members;
  else
    killed_ &= ~members;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if ((def.linkedSlots & slotBit(slot)) == 0) continue;
    if (checked)
      pressZodiac(slot);
    else
      raiseZodiac(slot);
  }
}

void KillState::clickZodiac(int slot) {
  const bool nowDown = !isDown(slot);
  if (nowDown) {
    pressZodiac(slot);
    killed_ |= maskOfSlot(slot);
  } else {
    raiseZodiac(slot);
    killed_ &= ~maskOfSlot(slot);
  }
}

void KillState::reset() {
  for (int slot = 1; slot <= kSlotCount; ++slot) raiseZodiac(slot);
  checked_.reset();
  killed_ = 0;
}

}  // namespace zanpo
