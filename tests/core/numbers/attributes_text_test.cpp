/*
 * Splits attributesText output into CRLF lines and looks for exact lines. The tests check section
 * order and spacing, that each year's element block gives every Number exactly one element in line
 * with elementOfNumberInYear and the 2015 CategoryTable, which year blocks each year produces, and
 * that counted lists share one column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numbers/attributes_text.h"
#include "core/numbers/category_table.h"
#include "core/numbers/elements.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

// Splits only on "\r\n", so a bare LF stays inside a line. The rest after the last separator is
// always pushed, so "a\r\nb\r\n" gives {"a", "b", ""} and an empty text gives one empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Returns lines.size() when nothing matches exactly; the tests treat that value as "absent".
std::size_t indexOf(const std::vector<std::string>& lines, std::string_view line) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  return lines.size();
}

TEST(AttributesText, SectionsInOrderAfterAnEmptyLineWithCrLfOnly) {
  const std::string text = attributesText(2015);
  EXPECT_TRUE(text.starts_with("\r\n〓〓【尾数类】〓〓\r\n0尾：10 20 30 40\r\n"));
  EXPECT_TRUE(text.ends_with("\r\n"));
  // The i > 0 test keeps an LF at position 0 from reading before the string.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;

  const auto lines = linesOf(text);
  std::size_t previous = 0;
  for (std::string_view title : {"尾数类", "合尾类", "合数类", "五行类", "生肖类", "段数类", "头数（门数）类", "半头类",
                                  "波色类", "半波类", "半单双", "模三类", "模四类", "模六类", "模七类", "单双类",
                                  "合单双", "大小类", "大小尾", "合大小", "码　类"}) {
    const std::size_t at = indexOf(lines, "〓〓【" + std::string(title) + "】〓〓");
    ASSERT_LT(at, lines.size()) << title;
    EXPECT_GT(at, previous) << title;
    EXPECT_EQ(lines[at - 1], "") << title;
    // Skipped for the first title: it follows the page's opening empty line at index 0, so at - 2
    // would fall before the start. Later titles must have exactly one empty line before them.
    if (previous > 0) EXPECT_NE(lines[at - 2], "") << "two empty lines before " << title;
    previous = at;
  }
}

TEST(AttributesText, ElementBlocksFollowTheYearlyRuleAnd2015IsTheTable) {
  const auto lines = linesOf(attributesText(2015));
  for (int year = kAttributesFirstYear; year <= 2015; ++year) {
    const std::size_t at = indexOf(lines, "[" + std::to_string(year) + "年五行]");
    // A missing header gives at == lines.size(), which fails here like a block with fewer than
    // five lines after it.
    ASSERT_LT(at + 5, lines.size()) << year;
    NumberMask seen = 0;
    for (std::size_t e = 0; e < 5; ++e) {
      const std::string prefix = std::string(kElements[e]) + "号：";
      const std::string& line = lines[at + 1 + e];
      ASSERT_TRUE(line.starts_with(prefix)) << line;
      // Numbers are two digits with one space between, so they start every 3 bytes after the
      // prefix, and i + 1 < size needs both digits. In "金号：01 02", "01" is read at prefix.size()
      // and "02" three bytes later.
      for (std::size_t i = prefix.size(); i + 1 < line.size(); i += 3) {
        const Number n = std::stoi(line.substr(i, 2));
        // Catches a Number listed twice in one year's block, under the same element or different
        // ones.
        EXPECT_EQ(seen & bitOf(n), 0u) << year << " " << n << " twice";
        seen |= bitOf(n);
        EXPECT_EQ(elementOfNumberInYear(n, year), kElements[e]) << year << " " << n;
      }
      // For 2015 the whole line must equal the table's 号 category rendered by listText.
      if (year == 2015)
        EXPECT_EQ(line, prefix + listText(CategoryTable::ofYear(2015).at(std::string(kElements[e]) + "号").members));
    }
    EXPECT_EQ(numbersIn(seen).size(), 49u) << year;
  }
  EXPECT_LT(indexOf(lines, "号码（每年一变）："), indexOf(lines, "[2004年五行]"));
  EXPECT_EQ(lines[indexOf(lines, "生肖（固定不变）：") + 5], "土肖：牛 龙 羊 狗");
}

// Each line must appear verbatim, including fullwidth spaces, the counts in parentheses and the
// padding that brings the 12-Number 东码 list to the column of the 13-Number 北码 list.
TEST(AttributesText, NamedLines) {
  const auto lines = linesOf(attributesText(2015));
  for (std::string_view line :
       {"01合：01 10", "13合：49", "01肖：01 13 25 37 49", "12肖：12 24 36 48", "天肖：牛 兔 龙 马 猴 猪",
        "双笔画生肖：牛 虎 兔 羊 猴 狗", "0头（一门）：01 02 03 04 05 06 07 08 09", "0头双：02 04 06 08",
        "7段：43 44 45 46 47 48 49", "生肖（01、02、03……肖。固定不变）：",
        "红：01 02 07 08 12 13 18 19 23 24 29 30 34 35 40 45 46 (17码)",
        "北　码：01 02 03 04 05 06 43 44 45 46 47 48 49 (13码)",
        "东　码：31 32 33 34 35 36 37 38 39 40 41 42    (12码)"})
    EXPECT_LT(indexOf(lines, line), lines.size()) << line;
}

// The element blocks run from 2004 to the page's year; the zodiac section
// ends with the year's animal of every slot.
TEST(AttributesText, TheYearDecidesTheLastElementBlockAndTheSlotAnimals) {
  // 2026 and 2015 show the slot-01 animal moving. 1990 comes before the first element year and
  // gets its own block, but neither 1989's nor 2004's.
  struct Case {
    int year;
    std::vector<std::string_view> present, absent;
  } cases[] = {
      {2026,
       {"[2004年五行]", "[2026年五行]", "金号：04 05 12 13 26 27 34 35 42 43", "[2026年生肖]",
        "马（01肖）：01 13 25 37 49", "羊（12肖）：12 24 36 48"},
       {"[2027年五行]"}},
      {2015, {"[2015年五行]", "[2015年生肖]", "羊（01肖）：01 13 25 37 49", "猴（12肖）：12 24 36 48"}, {"[2016年五行]"}},
      {1990, {"[1990年五行]", "[1990年生肖]", "马（01肖）：01 13 25 37 49"}, {"[2004年五行]", "[1989年五行]"}},
  };
  for (const Case& c : cases) {
    const auto lines = linesOf(attributesText(c.year));
    for (std::string_view line : c.present) EXPECT_LT(indexOf(lines, line), lines.size()) << c.year << " " << line;
    for (std::string_view line : c.absent) EXPECT_EQ(indexOf(lines, line), lines.size()) << c.year << " " << line;
  }
}

// From the 波色 section on, the counts of a block stand in one column and
// match the lists before them.
TEST(AttributesText, CountedBlocksLineUp) {
  // From the 波色 title to the end, every line that is neither empty nor a title must read name：list
  // (N码).
  const auto lines = linesOf(attributesText(2015));
  std::size_t counted = 0;
  std::size_t column = 0;
  for (std::size_t i = indexOf(lines, "〓〓【波色类】〓〓") + 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line.starts_with("〓〓")) {
      column = 0;
      continue;
    }
    const std::size_t colon = line.find("：");
    const std::size_t open = line.rfind('(');
    ASSERT_TRUE(colon != std::string::npos && open != std::string::npos && line.ends_with("码)")) << line;
    // list holds the bytes between the fullwidth colon and '('. At least one space must follow it.
    std::string list = line.substr(colon + std::string("：").size(), open - colon - std::string("：").size());
    ASSERT_EQ(list.back(), ' ') << line;
    while (list.back() == ' ') list.pop_back();
    // k two-digit Numbers with single spaces take 3k - 1 bytes, so (size + 1) / 3 is k. "01 02 07"
    // has 8 bytes and must end in (3码).
    EXPECT_EQ(line.substr(open), "(" + std::to_string((list.size() + 1) / 3) + "码)") << line;
    // A block's first line fixes the byte distance from colon to '('. An empty line or a title
    // resets it, and each later line in the block must match, so shorter lists carry more spaces.
    if (column == 0) column = open - colon;
    EXPECT_EQ(open - colon, column) << line;
    ++counted;
  }
  // The sections from 波色 on hold 55 counted lines in all.
  EXPECT_EQ(counted, 3u + 6 + 4 + 20 + 2 * 5 + 12);
}

}  // namespace
}  // namespace zanpo
