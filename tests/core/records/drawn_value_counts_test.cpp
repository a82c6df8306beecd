#include "core/records/drawn_value_counts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

std::string line(std::string_view issue, std::string_view special, std::string_view zodiac,
                 std::string_view element) {
  return *utf8ToGb18030("2015" + std::string(issue) + " 20150208 01 12 23 34 45 06 " + std::string(special) + " " +
                       std::string(zodiac) + " " + std::string(element));
}

// Six draws, oldest first: 07 49 07 12 25 07. The empty line and the line cut
// short before its special number are no draws.
const RecordLines kLines = {
    line("001", "07", "马", "金"), line("002", "49", "羊", "火"), line("003", "07", "马", "金"), "",
    line("004", "12", "鼠", "水"), *utf8ToGb18030("2015005 20150210 01 12"), line("006", "25", "猴", "木"),
    line("007", "07", "马", "金"),
};

struct Expected {
  SpecialAttribute attribute;
  std::size_t last;
  std::string_view value;
  int count, omission, longestGap;
};

TEST(SpecialCounts, HandCountedFigures) {
  using A = SpecialAttribute;
  const Expected cases[] = {
      // 07 came at draws 1, 3 and 6: gaps of 1 and 2 between, none before or after.
      {A::Number, 0, "07", 3, 0, 2},
      // Only at draw 2: one draw before it, four after.
      {A::Number, 0, "49", 1, 4, 4},
      {A::Number, 0, "12", 1, 2, 3},
      {A::Number, 0, "25", 1, 1, 4},
      // Never came: omission and longest gap are the number of draws.
      {A::Number, 0, "01", 0, 6, 6},
      // The last three draws are 12 25 07: the two draws before 07 are its gap.
      {A::Number, 3, "07", 1, 0, 2},
      {A::Number, 3, "12", 1, 2, 2},
      {A::Number, 3, "49", 0, 3, 3},
      // A range longer than the history is the whole history.
      {A::Number, 100, "49", 1, 4, 4},
      {A::Zodiac, 0, "马", 3, 0, 2},
      {A::Zodiac, 0, "羊", 1, 4, 4},
      {A::Zodiac, 0, "牛", 0, 6, 6},
      {A::Wave, 0, "红", 4, 0, 1},
      {A::Wave, 0, "绿", 1, 4, 4},
      {A::Wave, 0, "蓝", 1, 1, 4},
      {A::Tail, 0, "7尾", 3, 0, 2},
      {A::Tail, 0, "0尾", 0, 6, 6},
      {A::Head, 0, "0头", 3, 0, 2},
      {A::Head, 0, "4头", 1, 4, 4},
      {A::Head, 0, "3头", 0, 6, 6},
      {A::Element, 0, "金", 3, 0, 2},
      {A::Element, 0, "木", 1, 1, 4},
      {A::Element, 0, "土", 0, 6, 6},
      // 单 单 单 双 单 单
      {A::Parity, 0, "单", 5, 0, 1},
      {A::Parity, 0, "双", 1, 2, 3},
      // 小 大 小 小 大 小
      {A::Size, 0, "大", 2, 1, 2},
      {A::Size, 0, "小", 4, 0, 1},
      // 马 羊 马 鼠 猴 马: 家畜 家畜 家畜 野兽 野兽 家畜
      {A::Domestic, 0, "家畜", 4, 0, 2},
      {A::Domestic, 0, "野兽", 2, 1, 3},
      {A::Domestic, 2, "野兽", 1, 1, 1},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(testing::Message() << attributeName(e.attribute) << " last " << e.last << " " << e.value);
    const auto& values = attributeValues(e.attribute);
    const auto at = static_cast<std::size_t>(std::find(values.begin(), values.end(), e.value) - values.begin());
    ASSERT_LT(at, values.size());
    const DrawValues draws = drawValues(kLines, e.attribute, e.last);
    EXPECT_EQ(valueCounts(draws)[at], e.count);
    EXPECT_EQ(currentOmissions(draws)[at], e.omission);
    EXPECT_EQ(longestGaps(draws)[at], e.longestGap);
  }
}

TEST(SpecialCounts, EveryValueHasAFigureAndTheCountsAddUpToTheDraws) {
  for (SpecialAttribute a : kSpecialAttributes) {
    SCOPED_TRACE(attributeName(a));
    for (std::size_t last : {std::size_t{0}, std::size_t{1}, std::size_t{4}}) {
      const DrawValues draws = drawValues(kLines, a, last);
      const auto counts = valueCounts(draws);
      ASSERT_EQ(counts.size(), attributeValues(a).size());
      EXPECT_EQ(currentOmissions(draws).size(), counts.size());
      EXPECT_EQ(longestGaps(draws).size(), counts.size());
      int total = 0;
      for (int c : counts) total += c;
      EXPECT_EQ(total, last == 0 ? 6 : static_cast<int>(last));
    }
  }
}

TEST(SpecialCounts, TheNewestDrawAloneHasOmissionZeroAndNoGap) {
  const DrawValues draws = drawValues(kLines, SpecialAttribute::Number, 1);
  ASSERT_EQ(draws.values, std::vector<int>{6});  // 07
  EXPECT_EQ(currentOmissions(draws)[6], 0);
  EXPECT_EQ(longestGaps(draws)[6], 0);
  EXPECT_EQ(currentOmissions(draws)[48], 1);
  EXPECT_EQ(longestGaps(draws)[48], 1);
}

TEST(SpecialCounts, AnUnknownRecordedAnimalOrElementIsADrawWithoutThatValue) {
  const RecordLines lines = {line("001", "10", "XX", "YY"), line("002", "07", "马", "金")};
  for (SpecialAttribute a : {SpecialAttribute::Zodiac, SpecialAttribute::Element, SpecialAttribute::Domestic}) {
    SCOPED_TRACE(attributeName(a));
    const DrawValues draws = drawValues(lines, a, 0);
    ASSERT_EQ(draws.values.size(), 2u);
    EXPECT_EQ(draws.values[0], kNoValue);
    const auto counts = valueCounts(draws);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 1), 1);
    // Values that never came were absent from both draws.
    for (std::size_t v = 0; v < counts.size(); ++v) {
      if (counts[v] == 0) {
        EXPECT_EQ(longestGaps(draws)[v], 2);
      }
    }
  }
  // The number of that draw still counts for the attributes of the number.
  EXPECT_EQ(valueCounts(drawValues(lines, SpecialAttribute::Number, 0))[9], 1);
}

// Expected counts over the six draws: the share of the 49 numbers that show
// the value; for the attributes recorded per year, the share in the table of
// the draw's lottery year (2015-02-08 is still in 2014, a 马 year).
TEST(SpecialCounts, ExpectedCountsFollowTheShareOfNumbers) {
  struct Case {
    SpecialAttribute attribute;
    std::size_t value;
    double numbers;
  };
  const Case cases[] = {
      {SpecialAttribute::Number, 6, 1},     {SpecialAttribute::Wave, 0, 17},  // 红
      {SpecialAttribute::Wave, 2, 16},      {SpecialAttribute::Head, 0, 9},   // 01..09
      {SpecialAttribute::Head, 4, 10},      {SpecialAttribute::Tail, 0, 4},   // 10 20 30 40
      {SpecialAttribute::Parity, 0, 25},    {SpecialAttribute::Size, 1, 24},  // 小: 01..24
      {SpecialAttribute::Zodiac, 3, 4},     {SpecialAttribute::Zodiac, 6, 5},  // 兔; 马 in slot 01
      {SpecialAttribute::Domestic, 1, 24},  {SpecialAttribute::Element, 4, 10},  // 野兽; 土号 of 2014
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(attributeName(c.attribute));
    const auto expected = expectedCounts(drawValues(kLines, c.attribute, 0));
    ASSERT_EQ(expected.size(), attributeValues(c.attribute).size());
    EXPECT_NEAR(expected[c.value], 6 * c.numbers / 49, 1e-9);
    double total = 0;
    for (double e : expected) total += e;
    EXPECT_NEAR(total, 6, 1e-9);
  }
  EXPECT_EQ(expectedCounts(drawValues({}, SpecialAttribute::Wave, 0)), (std::vector<double>{0, 0, 0}));

  // One draw on each side of 2026-02-17: 马 holds four numbers, then five.
  const RecordLines turn = {*utf8ToGb18030("2026010 20260215 01 12 23 34 45 06 07 马 金"),
                            *utf8ToGb18030("2026011 20260218 01 12 23 34 45 06 07 马 金")};
  EXPECT_NEAR(expectedCounts(drawValues(turn, SpecialAttribute::Zodiac, 0))[6], (4.0 + 5.0) / 49, 1e-9);
}

TEST(SpecialCounts, NoDrawsGiveZeroes) {
  const DrawValues draws = drawValues({"", "not a record"}, SpecialAttribute::Wave, 0);
  EXPECT_TRUE(draws.values.empty());
  EXPECT_EQ(valueCounts(draws), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(currentOmissions(draws), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(longestGaps(draws), (std::vector<int>{0, 0, 0}));
}

TEST(SpecialCounts, AttributesByName) {
  for (SpecialAttribute a : kSpecialAttributes) EXPECT_EQ(attributeNamed(attributeName(a)), a);
  EXPECT_EQ(attributeNamed("特肖"), SpecialAttribute::Zodiac);
  EXPECT_FALSE(attributeNamed("生肖").has_value());
  EXPECT_EQ(attributeValues(SpecialAttribute::Number).front(), "01");
  EXPECT_EQ(attributeValues(SpecialAttribute::Number).back(), "49");
  EXPECT_EQ(attributeValues(SpecialAttribute::Zodiac).front(), "鼠");
  EXPECT_EQ(attributeValues(SpecialAttribute::Element), (std::vector<std::string>{"金", "木", "水", "火", "土"}));
}

}  // namespace
}  // namespace zanpo
