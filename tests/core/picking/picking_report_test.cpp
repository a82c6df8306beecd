/*
 * Tests pickingReport, which builds CRLF-separated text. The text is a header of title and
 * signature, then the board, then the remaining count, then a bracketed time. The board is twelve
 * slot lines ordered by Number or by fixed zodiac label, each labelled with the animal the state's
 * year gives that slot. The numbersOnly flag replaces the board with a plain list and a count. The
 * time shows hours, minutes and seconds only as far as the cases give them nonzero: 9:05:07 keeps
 * all three, 9:30:00 drops seconds, and midnight shows the date alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/picking/list_rule.h"
#include "core/picking/picking_report.h"
#include "core/site.h"

namespace zanpo {
namespace {

// Year, month, day, hour, minute and second, printed as 【2015年2月8日9时5分7秒】.
const LocalDateTime kMoment{2015, 2, 8, 9, 5, 7};

// The report opens with a blank line, the title, the signature and an empty line.
std::string head() { return "\r\n砚溪挑码助手2015\r\n" + std::string(site::kSignature) + "\r\n\r\n"; }

// In the Number arrangement, slot 1 comes first under the 2015 label 羊 and holds 01 13 25 37 49.
// Each later slot holds the Numbers twelve apart.
TEST(PickingReport, FreshBoardInTheNumberArrangement) {
  const std::string expected = head() +
                               "羊：01 13 25 37 49 \r\n马：02 14 26 38 \r\n蛇：03 15 27 39 \r\n龙：04 16 28 40 \r\n"
                               "兔：05 17 29 41 \r\n虎：06 18 30 42 \r\n牛：07 19 31 43 \r\n鼠：08 20 32 44 \r\n"
                               "猪：09 21 33 45 \r\n狗：10 22 34 46 \r\n鸡：11 23 35 47 \r\n猴：12 24 36 48 \r\n"
                               "\r\n号码剩余：49码\r\n\r\n【2015年2月8日9时5分7秒】\r\n";
  EXPECT_EQ(pickingReport(KillState(2015), BoardArrangement::Number, false, site::kWindowTitle, kMoment), expected);
}

// In the Zodiac arrangement, lines follow the fixed order 鼠 牛 虎 … 猪, and each label keeps its
// slot. The killed 08 and 49 become three spaces each, so the count drops to 47 and the time shows
// the date alone.
TEST(PickingReport, ZodiacArrangementKeepsSlotsUnderTheirFixedLabels) {
  KillState s(2015);
  s.kill(8);
  s.kill(49);
  const std::string expected = head() +
                               "鼠：   20 32 44 \r\n牛：07 19 31 43 \r\n虎：06 18 30 42 \r\n兔：05 17 29 41 \r\n"
                               "龙：04 16 28 40 \r\n蛇：03 15 27 39 \r\n马：02 14 26 38 \r\n羊：01 13 25 37    \r\n"
                               "猴：12 24 36 48 \r\n鸡：11 23 35 47 \r\n狗：10 22 34 46 \r\n猪：09 21 33 45 \r\n"
                               "\r\n号码剩余：47码\r\n\r\n【2015年2月8日】\r\n";
  EXPECT_EQ(pickingReport(s, BoardArrangement::Zodiac, false, site::kWindowTitle, {2015, 2, 8, 0, 0, 0}), expected);
}

// In 2026 (马) every label moves one slot on from 2015.
TEST(PickingReport, LabelsAreTheAnimalsOfTheStatesYear) {
  KillState s(2026);
  const std::string number = pickingReport(s, BoardArrangement::Number, false, site::kWindowTitle, kMoment);
  EXPECT_NE(number.find("\r\n\r\n马：01 13 25 37 49 \r\n蛇：02 14 26 38 \r\n"), std::string::npos);
  EXPECT_NE(number.find("\r\n羊：12 24 36 48 \r\n\r\n号码剩余"), std::string::npos);
  // With every label moved one slot on, 鼠 now stands over slot 7 (07 19 31 43) in the Zodiac
  // arrangement.
  const std::string zodiac = pickingReport(s, BoardArrangement::Zodiac, false, site::kWindowTitle, kMoment);
  EXPECT_NE(zodiac.find("\r\n\r\n鼠：07 19 31 43 \r\n牛：06 18 30 42 \r\n"), std::string::npos);
  EXPECT_NE(zodiac.find("马：01 13 25 37 49 \r\n羊：12 24 36 48 \r\n"), std::string::npos);
}

// Each Number takes three characters "NN ", and a killed one takes three spaces. So a five-Number
// slot is always 15 wide and a four-Number slot 12, even when all are killed.
TEST(PickingReport, SlotLinesKeepTheirWidthWhateverIsKilled) {
  struct Case {
    std::string_view killList;
    int slot;
    std::string line;
  } cases[] = {
      {"01", 1, "   13 25 37 49 "},
      {"01 13 25 37 49", 1, "               "},
      {"", 2, "02 14 26 38 "},
      {"14 38", 2, "02    26    "},
      {"12 24 36 48", 12, "            "},
  };
  for (const Case& c : cases) {
    KillState s(2015);
    applyList(s, c.killList, ListMode::Kill, false);
    EXPECT_EQ(slotLine(s, c.slot), c.line) << c.killList;
  }
}

// With numbersOnly set, both arrangements give the same text. It lists the remaining Numbers and
// then their count in full-width digits, and an empty keep list gives "(共０码)" with no Numbers. The
// title argument "T" replaces the window title.
TEST(PickingReport, NumbersOnlyWinsOverTheArrangement) {
  struct Case {
    std::string_view keep;
    std::string middle;
  } cases[] = {
      {"", "挑码结果：(共０码)"},
      {"03 05 07 11 13 17 19 23 29 31 37 47", "挑码结果：03 05 07 11 13 17 19 23 29 31 37 47 (共１２码)"},
  };
  for (const Case& c : cases) {
    for (auto arrangement : {BoardArrangement::Number, BoardArrangement::Zodiac}) {
      KillState s(2015);
      applyList(s, c.keep, ListMode::Keep, false);
      EXPECT_EQ(pickingReport(s, arrangement, true, "T", {2015, 2, 8, 9, 30, 0}),
                "\r\nT\r\n" + std::string(site::kSignature) + "\r\n\r\n" + c.middle +
                    "\r\n\r\n【2015年2月8日9时30分】\r\n");
    }
  }
}

}  // namespace
}  // namespace zanpo
