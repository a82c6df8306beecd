/*
 * Tests the list rule in two halves. The first half checks how listedNumbers picks Numbers out of
 * free text. The second half checks how applyList turns those Numbers into kills on a KillState in
 * Kill or Keep mode, with or without keeping earlier kills. Two helpers reduce results to
 * space-separated "01 02" text so each case compares one string. The last test shows applyList
 * changes only the killed Numbers, not filter checks or pressed slot buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/picking/list_rule.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

// Chains listedNumbers, numbersIn and listText, so each case states its expected Numbers as
// sorted, zero-padded text.
std::string listed(std::string_view text) { return listText(numbersIn(listedNumbers(text))); }

// Scans 1 to kNumberCount in order, so the result is ascending whatever order the kills were made
// in.
std::string killedText(const KillState& s) {
  std::vector<int> killed;
  for (Number n = 1; n <= kNumberCount; ++n)
    if (s.isKilled(n)) killed.push_back(n);
  return listText(killed);
}

// Every adjacent pair of digits in one width is a candidate: "0102" yields 01, 10 and 02, shown
// sorted as "01 02 10". Pairs outside 01 to 49 are dropped, and a Number found twice, as in
// "49４９", is listed once.
TEST(ListRule, FindsEveryTwoDigitWindowOfOneDigitForm) {
  struct Case {
    std::string_view text;
    std::string numbers;
  } cases[] = {
      {"01 02 ０３ ０４龙马05张三０６李四07$*/%…@￥&０８", "01 02 03 04 05 06 07 08"},
      {"0102", "01 02 10"},
      {"2015", "01 15 20"},
      {"１２３", "12 23"},
      {"1 2", ""},
      {"0１", ""},   // ASCII then full-width: never one Number
      {"１0", ""},
      {"１a２", ""},
      {"00 50 99 ５０", ""},  // not Numbers
      {"49４９", "49"},
      {"", ""},
      {kListBoxInitialText, ""},
      {"０\xEF\xBC", ""},  // a cut-off character at the end
      {"\xEF\xBC\x91\xEF\xBC\x95", "15"},
  };
  for (const Case& c : cases) EXPECT_EQ(listed(c.text), c.numbers) << c.text;
}

// Without accumulate, Kill leaves exactly the listed Numbers killed and Keep kills every other
// Number. With accumulate, Kill adds to the earlier kills, while Keep on 02 04 leaves only 01 and
// 03 of the earlier 01 02 03. An empty list with accumulate changes nothing.
TEST(ListRule, TheFourModeRows) {
  struct Case {
    std::string_view text;
    ListMode mode;
    bool accumulate;
    std::string killed;  // starting from 01 02 03 killed
  } cases[] = {
      {"02 04", ListMode::Kill, false, "02 04"},
      {"02 04", ListMode::Keep, false, "01 03 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 "
                                      "29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49"},
      {"02 04", ListMode::Kill, true, "01 02 03 04"},
      {"02 04", ListMode::Keep, true, "01 03"},
      {"", ListMode::Kill, false, ""},
      {"", ListMode::Keep, false, "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 "
                                  "29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49"},
      {"", ListMode::Kill, true, "01 02 03"},
      {"", ListMode::Keep, true, "01 02 03"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh state, so no case sees another's kills.
    KillState s(2015);
    for (Number n : {1, 2, 3}) s.kill(n);
    applyList(s, c.text, c.mode, c.accumulate);
    EXPECT_EQ(killedText(s), c.killed) << c.text << " mode " << static_cast<int>(c.mode) << " accumulate "
                                       << c.accumulate;
  }
}

// kListBoxInitialText lists no Numbers, so Kill without accumulate clears every kill and all 49
// remain. The two filters clicked beforehand stay checked, and slots 1, 4, 7 and 10 stay down.
TEST(ListRule, LeavesFiltersAndZodiacButtonsAlone) {
  KillState s(2015);
  const auto red = *findFilter("A选择框_红波");
  const auto earth = *findFilter("A选择框_土肖");
  s.clickFilter(red);
  s.clickFilter(earth);
  applyList(s, kListBoxInitialText, ListMode::Kill, false);
  EXPECT_EQ(s.remainingCount(), 49);
  EXPECT_TRUE(s.isChecked(red));
  EXPECT_TRUE(s.isChecked(earth));
  for (int slot : {1, 4, 7, 10}) EXPECT_TRUE(s.isDown(slot)) << slot;
}

}  // namespace
}  // namespace zanpo
