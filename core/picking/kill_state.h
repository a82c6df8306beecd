#pragma once
// The state behind the picking panel: which Numbers are killed, which zodiac
// buttons are down and which filters are checked. The model is flat on
// purpose: every operation sets the state it is asked to set and nothing
// remembers who killed a Number, so a restore brings a Number back whatever
// else had killed it.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/numbers/number.h"
#include "core/picking/filter_table.h"

namespace zanpo {

// Pointer-over caption colours of a zodiac button (0xBBGGRR values).
inline constexpr std::uint32_t kCaptionColourDown = 8421504;  // grey 128,128,128
inline constexpr std::uint32_t kCaptionColourUp = 0;          // black

class CategoryTable;

class KillState {
 public:
  // Filters and pressed zodiacs kill the Numbers of the table of this
  // lottery year.
  explicit KillState(int year);

  int year() const;
  // Moves to another lottery year without changing what the panel means:
  // every checked filter takes its members and zodiac buttons in the new
  // year, every button pressed by hand moves with its animal to the animal's
  // new slot, and the Numbers killed or spared beside them stay so. A Number
  // that a checked filter or a pressed button also killed in the old year is
  // taken as theirs (the flat state cannot tell), so it comes back when they
  // no longer kill it.
  void setYear(int year);

  // Numbers 1..49.
  void kill(Number n);
  void restore(Number n);
  void toggle(Number n);
  bool isKilled(Number n) const { return (killed_ & bitOf(n)) != 0; }
  NumberMask killedMask() const { return killed_; }
  std::vector<Number> remaining() const;  // ascending
  int remainingCount() const;

  // Slots 1..12. Numbers are untouched; only the down flag and the caption
  // colour under the pointer change.
  void pressZodiac(int slot);
  void raiseZodiac(int slot);
  bool isDown(int slot) const { return (down_ & slotBit(slot)) != 0; }
  // The buttons down that no checked filter holds down: the animals the
  // player pressed.
  SlotMask slotsPressedByHand() const;
  // What the checked filters and the buttons pressed by hand kill in the
  // state's year, whatever single clicks did since.
  NumberMask killedByParts() const;
  std::uint32_t pointerOverCaptionColour(int slot) const {
    return (greyCaption_ & slotBit(slot)) != 0 ? kCaptionColourDown : kCaptionColourUp;
  }

  // Filters by their index in kFilters. Sets the checked flag, then runs the
  // filter's effect: checked kills its Category and presses its linked
  // slots; unchecked restores the Category and raises the linked slots, all
  // in the state's year.
  void setFilter(std::size_t filter, bool checked);
  bool isChecked(std::size_t filter) const { return checked_[filter]; }

  // The panel's click handlers.
  // The button toggles, then its slot's Numbers follow its new state.
  void clickZodiac(int slot);
  void clickNumber(Number n) { toggle(n); }
  // The box toggles, then its effect runs.
  void clickFilter(std::size_t filter) { setFilter(filter, !checked_[filter]); }

  // All zodiac buttons up (with the black caption colour), all filters
  // unchecked without running their effects, all Numbers alive.
  void reset();

 private:
  const CategoryTable* table_;
  NumberMask killed_ = 0;
  SlotMask down_ = 0;
  SlotMask greyCaption_ = 0;
  std::bitset<kFilterCount> checked_;
};

}  // namespace zanpo
