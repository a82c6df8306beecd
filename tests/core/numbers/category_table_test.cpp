/*
 * Checks CategoryTable::ofYear against the lists published for 2015 and against rules that hold in
 * any year. The other tests check that partitioning families split the 49 Numbers in several
 * years, that zodiac and element families move with the year, and that entries that do not depend
 * on the year are shared between tables. They also cover paired categories that split the board,
 * the slot and 纳音 helpers, the boundary Numbers, and lookup by other names through find.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/numbers/category_table.h"
#include "core/numbers/elements.h"
#include "core/numbers/zodiac.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

// One 2015 category: its canonical name and its members as listText writes them, two-digit Numbers
// separated by single spaces.
struct Published {
  const char* name;
  const char* members;
};

// Rows in table order, families in the order the table keeps them.
const Published kPublished[] = {
  // Name and members exactly as published for the 2015 (羊) year.
  {"0尾", "10 20 30 40"},
  {"1尾", "01 11 21 31 41"},
  {"2尾", "02 12 22 32 42"},
  {"3尾", "03 13 23 33 43"},
  {"4尾", "04 14 24 34 44"},
  {"5尾", "05 15 25 35 45"},
  {"6尾", "06 16 26 36 46"},
  {"7尾", "07 17 27 37 47"},
  {"8尾", "08 18 28 38 48"},
  {"9尾", "09 19 29 39 49"},
  {"0合尾", "19 28 37 46"},
  {"1合尾", "01 10 29 38 47"},
  {"2合尾", "02 11 20 39 48"},
  {"3合尾", "03 12 21 30 49"},
  {"4合尾", "04 13 22 31 40"},
  {"5合尾", "05 14 23 32 41"},
  {"6合尾", "06 15 24 33 42"},
  {"7合尾", "07 16 25 34 43"},
  {"8合尾", "08 17 26 35 44"},
  {"9合尾", "09 18 27 36 45"},
  {"01合", "01 10"},
  {"02合", "02 11 20"},
  {"03合", "03 12 21 30"},
  {"04合", "04 13 22 31 40"},
  {"05合", "05 14 23 32 41"},
  {"06合", "06 15 24 33 42"},
  {"07合", "07 16 25 34 43"},
  {"08合", "08 17 26 35 44"},
  {"09合", "09 18 27 36 45"},
  {"10合", "19 28 37 46"},
  {"11合", "29 38 47"},
  {"12合", "39 48"},
  {"13合", "49"},
  {"0头", "01 02 03 04 05 06 07 08 09"},
  {"1头", "10 11 12 13 14 15 16 17 18 19"},
  {"2头", "20 21 22 23 24 25 26 27 28 29"},
  {"3头", "30 31 32 33 34 35 36 37 38 39"},
  {"4头", "40 41 42 43 44 45 46 47 48 49"},
  {"0头单", "01 03 05 07 09"},
  {"0头双", "02 04 06 08"},
  {"1头单", "11 13 15 17 19"},
  {"1头双", "10 12 14 16 18"},
  {"2头单", "21 23 25 27 29"},
  {"2头双", "20 22 24 26 28"},
  {"3头单", "31 33 35 37 39"},
  {"3头双", "30 32 34 36 38"},
  {"4头单", "41 43 45 47 49"},
  {"4头双", "40 42 44 46 48"},
  {"1段", "01 02 03 04 05 06 07"},
  {"2段", "08 09 10 11 12 13 14"},
  {"3段", "15 16 17 18 19 20 21"},
  {"4段", "22 23 24 25 26 27 28"},
  {"5段", "29 30 31 32 33 34 35"},
  {"6段", "36 37 38 39 40 41 42"},
  {"7段", "43 44 45 46 47 48 49"},
  {"大", "25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49"},
  {"小", "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"},
  {"单", "01 03 05 07 09 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 41 43 45 47 49"},
  {"双", "02 04 06 08 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48"},
  {"大单", "25 27 29 31 33 35 37 39 41 43 45 47 49"},
  {"大双", "26 28 30 32 34 36 38 40 42 44 46 48"},
  {"小单", "01 03 05 07 09 11 13 15 17 19 21 23"},
  {"小双", "02 04 06 08 10 12 14 16 18 20 22 24"},
  {"大尾", "05 06 07 08 09 15 16 17 18 19 25 26 27 28 29 35 36 37 38 39 45 46 47 48 49"},
  {"小尾", "01 02 03 04 10 11 12 13 14 20 21 22 23 24 30 31 32 33 34 40 41 42 43 44"},
  {"合单", "01 03 05 07 09 10 12 14 16 18 21 23 25 27 29 30 32 34 36 38 41 43 45 47 49"},
  {"合双", "02 04 06 08 11 13 15 17 19 20 22 24 26 28 31 33 35 37 39 40 42 44 46 48"},
  {"合大", "07 08 09 16 17 18 19 25 26 27 28 29 34 35 36 37 38 39 43 44 45 46 47 48 49"},
  {"合小", "01 02 03 04 05 06 10 11 12 13 14 15 20 21 22 23 24 30 31 32 33 40 41 42"},
  {"3余0", "03 06 09 12 15 18 21 24 27 30 33 36 39 42 45 48"},
  {"3余1", "01 04 07 10 13 16 19 22 25 28 31 34 37 40 43 46 49"},
  {"3余2", "02 05 08 11 14 17 20 23 26 29 32 35 38 41 44 47"},
  {"4余0", "04 08 12 16 20 24 28 32 36 40 44 48"},
  {"4余1", "01 05 09 13 17 21 25 29 33 37 41 45 49"},
  {"4余2", "02 06 10 14 18 22 26 30 34 38 42 46"},
  {"4余3", "03 07 11 15 19 23 27 31 35 39 43 47"},
  {"6余0", "06 12 18 24 30 36 42 48"},
  {"6余1", "01 07 13 19 25 31 37 43 49"},
  {"6余2", "02 08 14 20 26 32 38 44"},
  {"6余3", "03 09 15 21 27 33 39 45"},
  {"6余4", "04 10 16 22 28 34 40 46"},
  {"6余5", "05 11 17 23 29 35 41 47"},
  {"7余0", "07 14 21 28 35 42 49"},
  {"7余1", "01 08 15 22 29 36 43"},
  {"7余2", "02 09 16 23 30 37 44"},
  {"7余3", "03 10 17 24 31 38 45"},
  {"7余4", "04 11 18 25 32 39 46"},
  {"7余5", "05 12 19 26 33 40 47"},
  {"7余6", "06 13 20 27 34 41 48"},
  {"红波", "01 02 07 08 12 13 18 19 23 24 29 30 34 35 40 45 46"},
  {"蓝波", "03 04 09 10 14 15 20 25 26 31 36 37 41 42 47 48"},
  {"绿波", "05 06 11 16 17 21 22 27 28 32 33 38 39 43 44 49"},
  {"红单", "01 07 13 19 23 29 35 45"},
  {"红双", "02 08 12 18 24 30 34 40 46"},
  {"蓝单", "03 09 15 25 31 37 41 47"},
  {"蓝双", "04 10 14 20 26 36 42 48"},
  {"绿单", "05 11 17 21 27 33 39 43 49"},
  {"绿双", "06 16 22 28 32 38 44"},
  {"金号", "01 02 15 16 23 24 31 32 45 46"},
  {"木号", "05 06 13 14 27 28 35 36 43 44"},
  {"水号", "03 04 11 12 19 20 33 34 41 42 49"},
  {"火号", "07 08 21 22 29 30 37 38"},
  {"土号", "09 10 17 18 25 26 39 40 47 48"},
  {"金肖", "11 12 23 24 35 36 47 48"},
  {"木肖", "05 06 17 18 29 30 41 42"},
  {"水肖", "08 09 20 21 32 33 44 45"},
  {"火肖", "02 03 14 15 26 27 38 39"},
  {"土肖", "01 04 07 10 13 16 19 22 25 28 31 34 37 40 43 46 49"},
  {"家畜", "01 02 07 09 10 11 13 14 19 21 22 23 25 26 31 33 34 35 37 38 43 45 46 47 49"},
  {"野兽", "03 04 05 06 08 12 15 16 17 18 20 24 27 28 29 30 32 36 39 40 41 42 44 48"},
  {"阴肖", "02 03 04 08 09 10 14 15 16 20 21 22 26 27 28 32 33 34 38 39 40 44 45 46"},
  {"阳肖", "01 05 06 07 11 12 13 17 18 19 23 24 25 29 30 31 35 36 37 41 42 43 47 48 49"},
  {"吉肖", "01 02 03 04 05 11 13 14 15 16 17 23 25 26 27 28 29 35 37 38 39 40 41 47 49"},
  {"凶肖", "06 07 08 09 10 12 18 19 20 21 22 24 30 31 32 33 34 36 42 43 44 45 46 48"},
  {"单笔画生肖", "02 03 04 08 09 11 14 15 16 20 21 23 26 27 28 32 33 35 38 39 40 44 45 47"},
  {"双笔画生肖", "01 05 06 07 10 12 13 17 18 19 22 24 25 29 30 31 34 36 37 41 42 43 46 48 49"},
  {"天肖", "02 04 05 07 09 12 14 16 17 19 21 24 26 28 29 31 33 36 38 40 41 43 45 48"},
  {"地肖", "01 03 06 08 10 11 13 15 18 20 22 23 25 27 30 32 34 35 37 39 42 44 46 47 49"},
  {"前肖", "03 04 05 06 07 08 15 16 17 18 19 20 27 28 29 30 31 32 39 40 41 42 43 44"},
  {"后肖", "01 02 09 10 11 12 13 14 21 22 23 24 25 26 33 34 35 36 37 38 45 46 47 48 49"},
  {"东码", "31 32 33 34 35 36 37 38 39 40 41 42"},
  {"南码", "19 20 21 22 23 24 25 26 27 28 29 30"},
  {"西码", "07 08 09 10 11 12 13 14 15 16 17 18"},
  {"北码", "01 02 03 04 05 06 43 44 45 46 47 48 49"},
  {"前落码", "01 02 03 04 05 06 07 08 17 18 19 20 21 22 23 24 33 34 35 36 37 38 39 40"},
  {"后落码", "09 10 11 12 13 14 15 16 25 26 27 28 29 30 31 32 41 42 43 44 45 46 47 48 49"},
  {"内围码", "09 10 11 12 13 16 17 18 19 20 23 24 25 26 27 30 31 32 33 34 37 38 39 40 41"},
  {"外围码", "01 02 03 04 05 06 07 08 14 15 21 22 28 29 35 36 42 43 44 45 46 47 48 49"},
  {"楼上码", "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 25 26 27 28"},
  {"楼下码", "22 23 24 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49"},
  {"左边码", "01 02 03 04 08 09 10 11 15 16 17 18 22 23 24 29 30 31 36 37 38 43 44 45"},
  {"右边码", "05 06 07 12 13 14 19 20 21 25 26 27 28 32 33 34 35 39 40 41 42 46 47 48 49"},
  {"羊", "01 13 25 37 49"},
  {"马", "02 14 26 38"},
  {"蛇", "03 15 27 39"},
  {"龙", "04 16 28 40"},
  {"兔", "05 17 29 41"},
  {"虎", "06 18 30 42"},
  {"牛", "07 19 31 43"},
  {"鼠", "08 20 32 44"},
  {"猪", "09 21 33 45"},
  {"狗", "10 22 34 46"},
  {"鸡", "11 23 35 47"},
  {"猴", "12 24 36 48"},
};

// Renders the members through listText so they compare as text with the published strings.
std::string membersText(const Category& c) { return listText(c.members); }

TEST(CategoryTable, EveryCategoryHasItsPublishedMembersInTableOrder) {
  const auto& all = CategoryTable::ofYear(2015).all();
  // The published tables list the zodiacs by slot; the table keeps them in the traditional order.
  std::map<std::string, std::string> expected;
  // Keyed by name, so a repeated name in kPublished would shrink the map and fail the size check
  // below.
  for (const auto& p : kPublished) expected[p.name] = p.members;
  ASSERT_EQ(all.size(), expected.size());
  for (const Category* c : all) {
    ASSERT_TRUE(expected.count(c->name)) << c->name;
    EXPECT_EQ(membersText(*c), expected[c->name]) << c->name;
    // Each stored mask must equal maskOf of the member list.
    EXPECT_EQ(c->mask, maskOf(c->members)) << c->name;
  }
  // Order is compared for every entry except the last 12. kPublished's last 12 rows are the
  // animals listed by slot, while the table keeps the animals in another order. With 144 entries
  // this checks indexes 0 to 131.
  for (std::size_t i = 0; i + 12 < all.size(); ++i) EXPECT_EQ(all[i]->name, kPublished[i].name);
}

TEST(CategoryTable, EveryNumberIsInExactlyOneCategoryOfEachPartitioningFamilyInEveryYear) {
  using F = CategoryFamily;
  // Covers 1900 and 2099 as well as years in between.
  for (int year : {1900, 1901, 2015, 2026, 2099}) {
    const auto& t = CategoryTable::ofYear(year);
    // Each year has 144 entries, as many as kPublished.
    EXPECT_EQ(t.all().size(), 144u) << year;
    // Each listed family must partition 1..kNumberCount. Remainder is left out because it holds
    // the remainders by 3, 4, 6 and 7 together, so 01 sits in 3余1, 4余1, 6余1 and 7余1.
    for (F family : {F::Tail, F::SumTail, F::DigitSum, F::Head, F::HalfHead, F::Segment, F::Wave, F::HalfWave,
                     F::ElementByNumber, F::ElementByZodiac, F::Zodiac}) {
      for (Number n = 1; n <= kNumberCount; ++n) {
        int owners = 0;
        for (const Category* c : t.all())
          if (c->family == family && c->contains(n)) ++owners;
        // Zero owners means a gap in the family; two or more means an overlap.
        EXPECT_EQ(owners, 1) << year << " family " << static_cast<int>(family) << " number " << n;
      }
    }
  }
}

// The yearly families by the rules: slot 01 carries the year's animal and the
// others run backwards; Number n has the 纳音 of the year Y - n + 1.
TEST(CategoryTable, TheYearDecidesTheZodiacsAndTheElements) {
  // In 2026 slot 01 is 马, and 羊, the animal after 马, takes slot 12. 01 is 水号 in 2026 because 2026
  // itself counts as 水. 04 and 05 are 金号, taking the 纳音 of 2023 and 2022. The same ten Numbers are
  // 金号 in 2015, 土号 in 1901 and 火号 in 2099.
  struct Case {
    int year;
    const char* name;
    const char* members;
  } cases[] = {
      {2026, "马", "01 13 25 37 49"},
      {2026, "羊", "12 24 36 48"},
      {2026, "蛇", "02 14 26 38"},
      {2026, "01肖", "01 13 25 37 49"},
      {2026, "金号", "04 05 12 13 26 27 34 35 42 43"},
      {2026, "水号", "01 14 15 22 23 30 31 44 45"},
      {2026, "火肖", "01 02 13 14 25 26 37 38 49"},  // 蛇 马
      {2026, "家畜", "01 06 08 09 10 12 13 18 20 21 22 24 25 30 32 33 34 36 37 42 44 45 46 48 49"},
      {1901, "牛", "01 13 25 37 49"},
      {1901, "土号", "01 02 15 16 23 24 31 32 45 46"},
      {2099, "羊", "01 13 25 37 49"},
      {2099, "火号", "01 02 15 16 23 24 31 32 45 46"},
      {2015, "羊", "01 13 25 37 49"},
      {2015, "金号", "01 02 15 16 23 24 31 32 45 46"},
  };
  // at resolves slot names such as 01肖 as well as canonical names.
  for (const Case& c : cases) EXPECT_EQ(listText(CategoryTable::ofYear(c.year).at(c.name).members), c.members)
      << c.year << " " << c.name;
}

// ofYear hands back the same object for a year on each call. Year-independent categories are one
// shared object across tables, so they are compared by address. Yearly categories must differ in
// mask.
TEST(CategoryTable, YearsShareTheFamiliesThatDoNotChange) {
  const auto& a = CategoryTable::ofYear(2015);
  const auto& b = CategoryTable::ofYear(2026);
  EXPECT_EQ(&a, &CategoryTable::ofYear(2015));
  EXPECT_EQ(a.year(), 2015);
  for (const char* name : {"红波", "0尾", "4头", "东码", "7余6"}) EXPECT_EQ(&a.at(name), &b.at(name)) << name;
  for (const char* name : {"马", "金号", "家畜"}) EXPECT_NE(a.at(name).mask, b.at(name).mask) << name;
  // fixedAnimalsOf gives the year-independent animal list of an animal group. It gives nullptr for
  // a category that has none, such as 红波.
  EXPECT_EQ(*fixedAnimalsOf("家畜"), b.at("家畜").animals);
  EXPECT_EQ(fixedAnimalsOf("红波"), nullptr);
}

TEST(CategoryTable, PairsAndTheCompassSplitTheBoard) {
  const auto& t = CategoryTable::ofYear(2015);
  // Built through numbersIn and maskOf rather than taken as ~0, so it holds only the bits
  // numbersIn turns into Numbers.
  const NumberMask all = maskOf(numbersIn(~NumberMask{0}));
  const std::vector<std::vector<const char*>> partitions = {
      {"东码", "南码", "西码", "北码"}, {"前落码", "后落码"}, {"内围码", "外围码"}, {"楼上码", "楼下码"},
      {"左边码", "右边码"},           {"家畜", "野兽"},     {"阴肖", "阳肖"},     {"吉肖", "凶肖"},
      {"单笔画生肖", "双笔画生肖"},   {"天肖", "地肖"},     {"前肖", "后肖"},     {"大", "小"},
      {"单", "双"},                   {"大尾", "小尾"},     {"合单", "合双"},     {"合大", "合小"},
      {"大单", "大双", "小单", "小双"}, {"3余0", "3余1", "3余2"}, {"4余0", "4余1", "4余2", "4余3"},
      {"7余0", "7余1", "7余2", "7余3", "7余4", "7余5", "7余6"},
  };
  for (const auto& names : partitions) {
    NumberMask seen = 0;
    for (const char* name : names) {
      const NumberMask m = t.at(name).mask;
      // Checked before merging, so a Number shared within a group is reported under the later
      // name.
      EXPECT_EQ(seen & m, 0u) << name << " overlaps";
      seen |= m;
    }
    EXPECT_EQ(seen, all) << names.front();
  }
}

TEST(CategoryTable, SlotsAndElementsFollowTheYear) {
  // The 2015 animals by slot: 羊 in slot 01 and the rest running backwards.
  const char* slots2015[] = {"羊", "马", "蛇", "龙", "兔", "虎", "牛", "鼠", "猪", "狗", "鸡", "猴"};
  for (int slot = 1; slot <= 12; ++slot) {
    EXPECT_EQ(animalOfSlotInYear(slot, 2015), slots2015[slot - 1]);
    EXPECT_EQ(slotOfAnimalInYear(slots2015[slot - 1], 2015), slot);
  }
  // An animal name the lookup does not know, here the traditional form 龍, gives slot 0.
  EXPECT_EQ(slotOfAnimalInYear("龍", 2015), 0);
  // Slot 01 holds 01 13 25 37 49 and each other slot holds four Numbers: 5 + 11 × 4 = 49.
  EXPECT_EQ(numbersOfSlot(1).size(), 5u);
  for (int slot = 2; slot <= 12; ++slot) EXPECT_EQ(numbersOfSlot(slot).size(), 4u);
  // A year earlier every animal moves one slot on: 2014 was 马.
  EXPECT_EQ(animalOfSlotInYear(1, 2014), "马");
  EXPECT_EQ(animalOfSlotInYear(2, 2014), "蛇");
  EXPECT_EQ(animalOfYear(1984), "鼠");
  EXPECT_EQ(animalOfYear(1983), "猪");
  // 纳音: 1984 甲子 and 1985 乙丑 are 金, 1986 丙寅 火; 2015 乙未 金; 2014 甲午 金; 2013 癸巳 水.
  struct {
    int year;
    const char* element;
  } nayin[] = {{1984, "金"}, {1985, "金"}, {1986, "火"}, {2013, "水"}, {2014, "金"}, {2015, "金"}, {1983, "水"}};
  for (const auto& y : nayin) EXPECT_EQ(nayinElementOfYear(y.year), y.element) << y.year;
  // By the Y - n + 1 rule, Number 1 in 2014 takes 2014's 金 and Number 2 takes 2013's 水.
  EXPECT_EQ(elementOfNumberInYear(1, 2014), "金");
  EXPECT_EQ(elementOfNumberInYear(2, 2014), "水");
}

// 49, the highest Number, must fall in the upper or last category of each listed family.
TEST(CategoryTable, EdgeNumbers) {
  const auto& t = CategoryTable::ofYear(2015);
  for (const char* name : {"羊", "13合", "9尾", "3合尾", "4头", "7段", "大", "单", "大单", "大尾", "合大", "合单",
                           "绿波", "绿单", "水号", "北码"})
    EXPECT_TRUE(t.at(name).contains(49)) << name;
  EXPECT_EQ(waveOf(49), "绿");
  // By the same rule, 49 in 2015 takes the 纳音 of 1967 (2015 - 49 + 1).
  EXPECT_EQ(elementOfNumberInYear(49, 2015), "水");
  // 25 is the smallest 大 and 24 the largest 小. A digit sum of 7 counts as 合大 and 6 as 合小. 10 has
  // digit sum 1, so it lies in 01合 and 1合尾.
  EXPECT_TRUE(t.at("大").contains(25));
  EXPECT_TRUE(t.at("小").contains(24));
  EXPECT_TRUE(t.at("合大").contains(7));
  EXPECT_TRUE(t.at("合小").contains(6));
  EXPECT_TRUE(t.at("01合").contains(10));
  EXPECT_TRUE(t.at("1合尾").contains(10));
  // 0头双 starts at 02 because there is no Number 0.
  EXPECT_EQ(t.at("0头双").members, (std::vector<Number>{2, 4, 6, 8}));
}

TEST(CategoryTable, PerUseNamesResolveToTheSameEntry) {
  const auto& t = CategoryTable::ofYear(2015);
  const std::pair<const char*, const char*> aliases[] = {
      {"1合", "01合"},   {"13合", "13合"},          {"红", "红波"},   {"绿", "绿波"},
      {"金", "金号"},    {"0头（一门）", "0头"},    {"东　码", "东码"}, {"01肖", "羊"},
      {"12肖", "猴"},    {"4头（五门）", "4头"},
  };
  for (const auto& [alias, canonical] : aliases) {
    ASSERT_NE(t.find(alias), nullptr) << alias;
    EXPECT_EQ(t.find(alias), &t.at(canonical)) << alias;
  }
  // An unknown name and the empty name both give nullptr.
  EXPECT_EQ(t.find("红单双"), nullptr);
  EXPECT_EQ(t.find(""), nullptr);
  // The statistics never count the zodiac elements, groups or regions.
  for (const char* name : {"金肖", "家畜", "东码"}) EXPECT_TRUE(t.at(name).statsName.empty()) << name;
  // The 2015 animals of 金肖, in this order.
  EXPECT_EQ(t.at("金肖").animals, (std::vector<std::string_view>{"猴", "鸡"}));
}

}  // namespace
}  // namespace zanpo
