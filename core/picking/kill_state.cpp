/*
 * Keeps the picking panel's flat state in bit masks: killed Numbers, buttons down, grey captions
 * and checked filters, all read against one lottery year's CategoryTable. Clicks and setFilter
 * write killed_ directly and press or raise slots. slotsPressedByHand and killedByParts rebuild,
 * from down_ and checked_, what those parts kill now, and setYear uses them to carry the state
 * over to another table.
 */
#include "core/picking/kill_state.h"

#include <bit>

#include "core/numbers/category_table.h"
#include "core/numbers/zodiac.h"

namespace zanpo {

KillState::KillState(int year) : table_(&CategoryTable::ofYear(year)) {}

int KillState::year() const { return table_->year(); }

void KillState::setYear(int year) {
  const CategoryTable& next = CategoryTable::ofYear(year);
  // When ofYear hands back the same table object there is nothing to move.
  if (&next == table_) return;
  // Everything before the table switch must read the old year: the hand-pressed slots, their
  // animals and what the parts killed.
  const SlotMask byHand = slotsPressedByHand();
  SlotMask pressed = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if ((byHand & slotBit(slot)) != 0)
      pressed |= slotBit(slotOfAnimalInYear(animalOfSlotInYear(slot, table_->year()), year));
  const NumberMask byParts = killedByParts();
  // alone holds Numbers killed beyond what the parts kill; spared holds Numbers the parts kill
  // that were restored by hand; both outlast the switch.
  const NumberMask alone = killed_ & ~byParts;
  const NumberMask spared = byParts & ~killed_;

  table_ = &next;
  for (std::size_t i = 0; i < kFilters.size(); ++i)
    if (checked_[i]) pressed |= linkedSlots(kFilters[i], next);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if ((pressed & slotBit(slot)) != 0)
      pressZodiac(slot);
    else
      raiseZodiac(slot);
  }
  // killedByParts now sees the new table and the new down_, so the parts kill their new-year
  // Numbers, while a Number in alone stays killed and one in spared stays alive.
  killed_ = (alone | killedByParts()) & ~spared;
}

SlotMask KillState::slotsPressedByHand() const {
  SlotMask byFilters = 0;
  for (std::size_t i = 0; i < kFilters.size(); ++i)
    if (checked_[i]) byFilters |= linkedSlots(kFilters[i], *table_);
  // A button that a checked filter links counts as the filter's, even if the player also pressed
  // it.
  return down_ & static_cast<SlotMask>(~byFilters);
}

NumberMask KillState::killedByParts() const {
  NumberMask killed = 0;
  for (std::size_t i = 0; i < kFilters.size(); ++i)
    if (checked_[i]) killed |= table_->at(kFilters[i].category).mask;
  const SlotMask byHand = slotsPressedByHand();
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if ((byHand & slotBit(slot)) != 0) killed |= maskOfSlot(slot);
  return killed;
}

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
  const NumberMask members = table_->at(def.category).mask;
  // Unchecking restores every member, even one a click or another filter had killed, since nothing
  // records who killed it.
  if (checked)
    killed_ |= members;
  else
    killed_ &= ~members;
  const SlotMask slots = linkedSlots(def, *table_);
  // Linked slots follow the box even when pressed by hand before; every other slot keeps its
  // state.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if ((slots & slotBit(slot)) == 0) continue;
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
  // setFilter is not called, so no Category is touched; killed_ = 0 below brings every Number back
  // anyway.
  checked_.reset();
  killed_ = 0;
}

}  // namespace zanpo
