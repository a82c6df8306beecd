#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/numbers/category_table.h"
#include "core/stats/expansion_table.h"
#include "core/stats/statistics_families.h"
#include "core/text/number_text.h"

namespace zanpo::stats {
namespace {

TEST(ExpansionTable, EveryNameStandsForItsCategoryAndIsCountedBySomeFamily) {
  std::set<std::string> familyMembers;
  for (const auto& family : statisticsFamilies()) {
    for (auto name : words(family.members)) familyMembers.insert(std::string(name));
  }
  std::set<std::string> seen;
  for (const auto& e : expansionTable(2015)) {
    const Category* category = CategoryTable::ofYear(2015).find(e.name);
    ASSERT_NE(category, nullptr) << e.name;
    EXPECT_EQ(category->statsName, e.name);
    EXPECT_EQ(e.replacement, " " + listText(category->members) + " ") << e.name;
    EXPECT_TRUE(familyMembers.count(std::string(e.name))) << e.name;
    EXPECT_TRUE(seen.insert(std::string(e.name)).second) << e.name << " twice";
  }
  EXPECT_EQ(seen.size(), 115u);
  EXPECT_EQ(expansionTable(2015).at(6).replacement, " 02 14 26 38 ");  // 马
  EXPECT_EQ(expansionTable(2026).at(6).replacement, " 01 13 25 37 49 ");
  EXPECT_EQ(expansionTable(2026).at(12).replacement, " 04 05 12 13 26 27 34 35 42 43 ");  // 金
  EXPECT_EQ(expansionTable(2015).at(20).replacement, expansionTable(2026).at(20).replacement);  // 3尾
}

TEST(ExpansionTable, ALongerNameComesBeforeEveryNameInsideIt) {
  const auto& table = expansionTable(2015);
  for (std::size_t shorter = 0; shorter < table.size(); ++shorter) {
    for (std::size_t longer = shorter + 1; longer < table.size(); ++longer) {
      EXPECT_EQ(table[longer].name.find(table[shorter].name), std::string_view::npos)
          << table[longer].name << " comes after " << table[shorter].name;
    }
  }
}

TEST(StatisticsFamilies, MembersAreStatisticsNamesOfTheCategoryTable) {
  for (const auto& family : statisticsFamilies()) {
    for (auto name : words(family.members)) {
      const Category* category = CategoryTable::ofYear(2015).find(name);
      ASSERT_NE(category, nullptr) << name;
      EXPECT_EQ(category->statsName, name);
    }
    for (auto name : words(family.countedFirst)) {
      EXPECT_NE(family.members.find(name), std::string_view::npos) << family.title << ": " << name;
    }
  }
}

}  // namespace
}  // namespace zanpo::stats
