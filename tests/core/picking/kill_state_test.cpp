/*
 * Drives a 2015 KillState through click sequences and reads back the killed Numbers, the pressed
 * zodiac buttons and the count of remaining Numbers. click turns each step string into the
 * matching KillState call, or into applyList for text kills. The cases show how filters, zodiac
 * buttons, number buttons, reset and setYear interact. Unchecking a filter revives all its
 * members, a second zodiac click revives its slot, and a year change moves checked filters and
 * pressed animals onto their new Numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numbers/category_table.h"
#include "core/numbers/zodiac.h"
#include "core/picking/kill_state.h"
#include "core/picking/list_rule.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

// Steps as the panel sees them: "A选择框_..." clicks a filter, "肖NN" a
// zodiac button, "HNN" a number button, "kill+:TEXT" an accumulating text
// kill, "reset" the reset button.
void click(KillState& s, const std::string& step) {
  if (step == "reset") return s.reset();
  // Drops the 6-byte prefix and kills the listed Numbers on top of the kills already made.
  if (step.starts_with("kill+:")) return applyList(s, step.substr(6), ListMode::Kill, true);
  // 肖 takes several bytes in UTF-8, so its byte size, not 1, is skipped before the slot number.
  if (step.starts_with("肖")) return s.clickZodiac(std::stoi(step.substr(std::string("肖").size())));
  if (step.starts_with("H")) return s.clickNumber(std::stoi(step.substr(1)));
  // Any other step must be a filter object name. A failed ASSERT_TRUE records the failure and
  // leaves click, not the test.
  const auto filter = findFilter(step);
  ASSERT_TRUE(filter) << step;
  s.clickFilter(*filter);
}

// Killed Numbers in ascending order, as listText writes them; no kills gives "".
std::string killedText(const KillState& s) {
  std::vector<int> killed;
  for (Number n = 1; n <= kNumberCount; ++n)
    if (s.isKilled(n)) killed.push_back(n);
  return listText(killed);
}

std::string downText(const KillState& s) {
  std::vector<int> down;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (s.isDown(slot)) down.push_back(slot);
  return listText(down);
}

// Sets bits 1 to 49. (1 << 50) - 1 sets bits 0 to 49, and bit 0 is then cleared because Numbers
// start at 1.
constexpr NumberMask kAllNumbers = ((NumberMask{1} << 50) - 1) & ~NumberMask{1};

std::string membersOf(std::string_view category) { return listText(CategoryTable::ofYear(2015).at(category).members); }

TEST(KillState, ClickRoads) {
  // remaining is 49 minus the killed count. 红波 has 17 Numbers and 4头 has 10, sharing 40 45 46, so
  // 24 are killed and 25 remain. In the 阴肖 case, unchecking 阴肖 revives every member it shares with
  // 吉肖. That leaves 吉肖's other 13 Numbers killed and its slots 01 05 11 down.
  struct Case {
    const char* road;
    std::vector<std::string> steps;
    std::string killed;
    std::string down;
    int remaining;
  } cases[] = {
      {"red wave and head 4 overlap in 40 45 46",
       {"A选择框_红波", "A选择框_4头"},
       "01 02 07 08 12 13 18 19 23 24 29 30 34 35 40 41 42 43 44 45 46 47 48 49",
       "",
       25},
      {"then a text kill of 05 18 33 adds two",
       {"A选择框_红波", "A选择框_4头", "kill+:05 18 33"},
       "01 02 05 07 08 12 13 18 19 23 24 29 30 33 34 35 40 41 42 43 44 45 46 47 48 49",
       "",
       23},
      {"unchecking red odd brings it back under a checked red wave",
       {"A选择框_红波", "A选择框_红单", "A选择框_红单"},
       membersOf("红双"),
       "",
       40},
      {"unchecking 阴肖 raises its slots though 吉肖 shares them",
       {"A选择框_阴肖", "A选择框_吉肖", "A选择框_阴肖"},
       "01 05 11 13 17 23 25 29 35 37 41 47 49",
       "01 05 11",
       36},
      {"odd kills 25 Numbers and presses no zodiac", {"A选择框_单"}, membersOf("单"), "", 24},
      {"digit sum 13 is only 49", {"A选择框_合13"}, "49", "", 48},
      {"head 0 even", {"A选择框_0头双"}, "02 04 06 08", "", 45},
      {"a zodiac button twice leaves its slot alive under a checked red wave",
       {"A选择框_红波", "肖01", "肖01"},
       "02 07 08 12 18 19 23 24 29 30 34 35 40 45 46",
       "",
       34},
      {"a number button brings back a Number killed by a filter", {"A选择框_7余0", "H07"}, "14 21 28 35 42 49", "", 43},
      {"a filter clicked twice revives its Numbers whatever killed them",
       {"H01", "肖02", "A选择框_红波", "A选择框_红波"},
       "14 26 38",
       "02",
       46},
      {"a filter over already killed Numbers only presses buttons",
       {"A选择框_单", "A选择框_双", "A选择框_3余0"},
       listText(numbersIn(kAllNumbers)),
       "03 06 09 12",
       0},
      {"reset clears Numbers, buttons and filters",
       {"A选择框_红波", "肖03", "A选择框_土肖", "H20", "reset"},
       "",
       "",
       49},
  };
  // Each case starts from a fresh 2015 state.
  for (const Case& c : cases) {
    KillState s(2015);
    for (const auto& step : c.steps) click(s, step);
    EXPECT_EQ(killedText(s), c.killed) << c.road;
    EXPECT_EQ(downText(s), c.down) << c.road;
    EXPECT_EQ(s.remainingCount(), c.remaining) << c.road;
    // remaining() must list as many Numbers as remainingCount reports.
    EXPECT_EQ(static_cast<int>(s.remaining().size()), c.remaining) << c.road;
  }
}

TEST(KillState, ResetUnchecksEveryFilter) {
  KillState s(2015);
  for (std::size_t i = 0; i < kFilterCount; i += 7) s.clickFilter(i);
  s.reset();
  for (std::size_t i = 0; i < kFilterCount; ++i) EXPECT_FALSE(s.isChecked(i)) << kFilters[i].objectName;
  // After the reset, every button's pointer-over caption colour is the up colour.
  for (int slot = 1; slot <= kSlotCount; ++slot) EXPECT_EQ(s.pointerOverCaptionColour(slot), kCaptionColourUp);
}

// With every zodiac button down, checking and unchecking a linked filter
// must raise exactly its own slots (black caption) and revive exactly its
// own Numbers.
TEST(KillState, UncheckingALinkedFilterRaisesExactlyItsSlots) {
  for (std::size_t i = 0; i < kFilterCount; ++i) {
    const FilterSpec& f = kFilters[i];
    if (linkedSlots(f, CategoryTable::ofYear(2015)) == 0) continue;
    KillState s(2015);
    // Pressing all twelve buttons first kills all 49 Numbers, so any Number alive afterwards was
    // revived by unchecking the filter.
    for (int slot = 1; slot <= kSlotCount; ++slot) s.clickZodiac(slot);
    s.clickFilter(i);
    s.clickFilter(i);
    EXPECT_FALSE(s.isChecked(i));
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const bool own = (linkedSlots(f, CategoryTable::ofYear(2015)) & slotBit(slot)) != 0;
      EXPECT_EQ(s.isDown(slot), !own) << f.objectName << " slot " << slot;
      EXPECT_EQ(s.pointerOverCaptionColour(slot), own ? kCaptionColourUp : kCaptionColourDown)
          << f.objectName << " slot " << slot;
    }
    // Only the filter's own members come back; the kills from the other buttons stay.
    EXPECT_EQ(s.killedMask(), kAllNumbers & ~CategoryTable::ofYear(2015).at(f.category).mask)
        << f.objectName;
  }
}

TEST(KillState, ZodiacClickFollowsTheButtonsNewState) {
  KillState s(2015);
  s.clickZodiac(1);
  EXPECT_TRUE(s.isDown(1));
  EXPECT_EQ(s.pointerOverCaptionColour(1), kCaptionColourDown);
  // Pressing slot 01 in 2015 kills 01 13 25 37 49 and leaves 44.
  EXPECT_EQ(killedText(s), "01 13 25 37 49");
  EXPECT_EQ(s.remainingCount(), 44);
  // A button pressed by a filter goes up on its next click.
  KillState t(2015);
  t.clickFilter(*findFilter("A选择框_土肖"));
  // 土肖 holds slot 04 (04 16 28 40) among its 17 Numbers. Clicking 肖04 raises that button and
  // revives those four, so 13 stay killed.
  t.clickZodiac(4);
  EXPECT_FALSE(t.isDown(4));
  EXPECT_EQ(t.pointerOverCaptionColour(4), kCaptionColourUp);
  EXPECT_EQ(killedText(t), "01 07 10 13 19 22 25 31 34 37 43 46 49");
}

// A checked filter takes its members and buttons in the new year; a Number
// killed by hand stays killed.
TEST(KillState, ANewYearMovesTheKillsOfCheckedFilters) {
  // In 2015, 火肖 is 蛇 and 马 in slots 03 and 02 and kills 02 03 14 15 26 27 38 39. The line below
  // kills 07 by hand.
  KillState s(2015);
  s.clickFilter(*findFilter("A选择框_火肖"));  // 蛇 马
  s.clickNumber(7);
  EXPECT_EQ(killedText(s), "02 03 07 14 15 26 27 38 39");
  EXPECT_EQ(downText(s), "02 03");
  s.setYear(2026);
  EXPECT_EQ(s.year(), 2026);
  // In 2026 马 sits in slot 01 and 蛇 in slot 02, so the filter now kills 01 02 13 14 25 26 37 38
  // 49, and 07 stays killed.
  EXPECT_EQ(killedText(s), "01 02 07 13 14 25 26 37 38 49");
  EXPECT_EQ(downText(s), "01 02");
  EXPECT_TRUE(s.isChecked(*findFilter("A选择框_火肖")));
  s.setYear(2015);
  EXPECT_EQ(killedText(s), "02 03 07 14 15 26 27 38 39");
  // Unchecked in the new year, it restores the new year's members.
  s.setYear(2026);
  s.clickFilter(*findFilter("A选择框_火肖"));
  // Unchecking revives only the 2026 members; the hand kill of 07 remains.
  EXPECT_EQ(killedText(s), "07");
  EXPECT_EQ(downText(s), "");
}

// A pressed zodiac button kills its animal, whatever the year: the button
// of the animal's new slot goes down with its Numbers, and the old slot's
// Numbers come back unless something else kills them.
TEST(KillState, ANewYearKeepsThePressedAnimals) {
  // 马 moves from slot 02 in 2015 to slot 01 in 2026, and 羊 moves from 01 to 12. Under a checked
  // red wave, 02 stays killed as a red Number while 14 26 38 revive, and 马's new slot kills 01 13
  // 25 37 49.
  struct Case {
    const char* road;
    std::vector<std::string> steps;
    std::string killed;
    std::string down;
  } cases[] = {
      {"马 moves from 肖02 to 肖01", {"肖02"}, "01 13 25 37 49", "01"},
      {"under a red wave 02 stays killed, 14 26 38 come back",
       {"A选择框_红波", "肖02"},
       "01 02 07 08 12 13 18 19 23 24 25 29 30 34 35 37 40 45 46 49",
       "01"},
      {"羊 and 马 both move", {"肖01", "肖02"}, "01 12 13 24 25 36 37 48 49", "01 12"},
      {"a Number killed by hand stays killed", {"肖02", "H05"}, "01 05 13 25 37 49", "01"},
      {"a Number spared under a checked filter stays spared",
       {"A选择框_红波", "H07"},
       "01 02 08 12 13 18 19 23 24 29 30 34 35 40 45 46",
       ""},
  };
  for (const Case& c : cases) {
    KillState s(2015);
    for (const auto& step : c.steps) click(s, step);
    // Each case plays its steps in 2015 and only then moves to 2026.
    s.setYear(2026);
    EXPECT_EQ(killedText(s), c.killed) << c.road;
    EXPECT_EQ(downText(s), c.down) << c.road;
  }
}

}  // namespace
}  // namespace zanpo
