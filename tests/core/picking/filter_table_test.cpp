/*
 * Checks kFilters, the fixed list of FilterSpec rows. Each row ties a checkbox object name to a
 * category, a group box in kFilterGroups, a row and a caption. The tests also cover findFilter,
 * which finds a row's index by object name, and linkedSlots, which gives the zodiac buttons a
 * filter presses in a given year's table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/numbers/category_table.h"
#include "core/numbers/zodiac.h"
#include "core/picking/filter_table.h"

namespace zanpo {
namespace {

// Each filter must name a category the 2015 table can find, use an object name and a category no
// other filter uses, and point at an existing group box.
TEST(FilterTable, EveryFilterActsOnItsOwnKnownCategory) {
  std::set<std::string_view> names, categories;
  for (const FilterSpec& f : kFilters) {
    EXPECT_NE(CategoryTable::ofYear(2015).find(f.category), nullptr) << f.objectName;
    EXPECT_TRUE(names.insert(f.objectName).second) << "duplicate " << f.objectName;
    EXPECT_TRUE(categories.insert(f.category).second) << "two filters on " << f.category;
    EXPECT_TRUE(f.objectName.starts_with("A选择框_")) << f.objectName;
    ASSERT_GE(f.group, 0);
    ASSERT_LT(static_cast<std::size_t>(f.group), kFilterGroups.size());
  }
}

TEST(FilterTable, GroupBoxesHoldTheirFiltersInScreenOrder) {
  // For each group box: how many filters it holds, how many rows they take, and which filter comes
  // first in kFilters order.
  struct Case {
    std::string_view group;
    std::size_t filters;
    int rows;
    std::string_view first;
  } cases[] = {
      {"A分组框2", 12, 3, "A选择框_大尾"}, {"A分组框3", 10, 2, "A选择框_0合尾"}, {"A分组框1", 10, 2, "A选择框_金号"},
      {"A分组框6", 17, 3, "A选择框_合单"}, {"A分组框8", 11, 2, "A选择框_1段"},   {"A分组框13", 12, 12, "A选择框_前落码"},
      {"A分组框9", 8, 2, "A选择框_单"},    {"A分组框12", 7, 2, "A选择框_3余0"},  {"A分组框10", 8, 3, "A选择框_大"},
      {"A分组框4", 8, 2, "A选择框_红波"},  {"A分组框7", 6, 2, "A选择框_6余0"},   {"A分组框11", 10, 3, "A选择框_0头单"},
      {"A分组框15", 6, 3, "A选择框_阴肖"}, {"A分组框5", 7, 2, "A选择框_7余0"},
  };
  for (const Case& c : cases) {
    std::size_t count = 0;
    int lastRow = -1;
    std::string_view first;
    // A box's filters are scanned in kFilters order; rows may repeat but never go back. Rows count
    // from 0, so lastRow + 1 is the row count. A分组框13 puts its 12 filters on 12 rows.
    for (const FilterSpec& f : kFilters) {
      if (kFilterGroups[f.group].objectName != c.group) continue;
      if (first.empty()) first = f.objectName;
      EXPECT_GE(f.row, lastRow) << f.objectName << " goes back a row";
      lastRow = f.row;
      ++count;
    }
    EXPECT_EQ(count, c.filters) << c.group;
    EXPECT_EQ(lastRow + 1, c.rows) << c.group;
    EXPECT_EQ(first, c.first) << c.group;
  }
}

// A filter presses zodiac buttons exactly when its Category is a union of
// whole slots from the zodiac families or the remainders by 3, 4 and 6; 单
// and 双 are unions of slots too but leave the buttons alone. The slots of
// the zodiac families move with the year.
TEST(FilterTable, LinkedSlotsAreTheWholeSlotsOfZodiacBasedCategories) {
  // Checked in two years, because the linked slots follow where each animal sits in that year.
  for (int year : {2015, 2026}) {
    const CategoryTable& table = CategoryTable::ofYear(year);
    for (const FilterSpec& f : kFilters) {
      const Category& c = table.at(f.category);
      // Remainder categories whose names start with 7 are the 7余 ones, which press no buttons.
      const bool zodiacBased = c.family == CategoryFamily::ElementByZodiac || c.family == CategoryFamily::ZodiacGroup ||
                               (c.family == CategoryFamily::Remainder && !c.name.starts_with("7"));
      EXPECT_EQ(f.pressesSlots, zodiacBased) << f.objectName;
      NumberMask covered = 0;
      // Collects the Numbers of every linked slot. A zodiac-based filter must cover its category's
      // mask exactly, and any other filter must link no slot.
      for (int slot = 1; slot <= kSlotCount; ++slot)
        if ((linkedSlots(f, table) & slotBit(slot)) != 0) covered |= maskOfSlot(slot);
      EXPECT_EQ(covered, zodiacBased ? c.mask : 0) << year << " " << f.objectName;
    }
  }
  // 2015: 天肖 (牛 兔 龙 马 猴 猪) presses 肖02 04 05 07 09 12; 2026: 马 is in slot 01.
  const auto tian = *findFilter("A选择框_天肖");
  // In 2015 the six animals sit in slots 07 05 04 02 12 09. In 2026 they sit in 06 04 03 01 11 08.
  EXPECT_EQ(linkedSlots(kFilters[tian], CategoryTable::ofYear(2015)),
            slotBit(2) | slotBit(4) | slotBit(5) | slotBit(7) | slotBit(9) | slotBit(12));
  EXPECT_EQ(linkedSlots(kFilters[tian], CategoryTable::ofYear(2026)),
            slotBit(1) | slotBit(4) | slotBit(6) | slotBit(8) | slotBit(11) | slotBit(3));
}

// Patterned names get a short caption, and their category can differ from the name's order:
// A选择框_合1 acts on 01合.
TEST(FilterTable, CaptionsOfPatternedBoxes) {
  struct Case {
    std::string_view objectName, caption, category;
  } cases[] = {
      {"A选择框_尾0", "0", "0尾"},        {"A选择框_9合尾", "9", "9合尾"},      {"A选择框_合13", "13", "13合"},
      {"A选择框_合1", "1", "01合"},       {"A选择框_水号", "水", "水号"},       {"A选择框_土肖", "土", "土肖"},
      {"A选择框_7段", "7", "7段"},        {"A选择框_东码", "东　码", "东码"},   {"A选择框_单笔画生肖", "单笔画生肖", "单笔画生肖"},
      {"A选择框_4头双", "4头双", "4头双"},
  };
  for (const Case& c : cases) {
    const auto i = findFilter(c.objectName);
    ASSERT_TRUE(i) << c.objectName;
    EXPECT_EQ(kFilters[*i].caption, c.caption);
    EXPECT_EQ(kFilters[*i].category, c.category);
  }
  // A name not in kFilters gives an empty result.
  EXPECT_FALSE(findFilter("A选择框_累计"));
}

}  // namespace
}  // namespace zanpo
