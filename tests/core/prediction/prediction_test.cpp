/*
 * Checks predict against fixed parity, size, heads, tails and zodiac slots for known dates. It
 * also checks the exact text predictionReport lays out from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/prediction/prediction.h"
#include "core/site.h"

namespace zanpo {
namespace {

TEST(Prediction, ResultsOfKnownDates) {
  struct Case {
    int year, month, day;
    std::string_view parity, size;
    // Each of heads, tails and slots holds three values. The case for 2015-1-3 shows a slot value
    // of 12 where a remainder of 0 comes out.
    std::array<int, 3> heads, tails, slots;
  } cases[] = {
      {2015, 2, 8, "双", "小", {1, 0, 3}, {0, 5, 1}, {8, 3, 11}},
      {2015, 1, 1, "单", "大", {2, 0, 0}, {3, 2, 4}, {6, 11, 8}},
      {2014, 12, 31, "单", "大", {0, 2, 0}, {4, 5, 1}, {3, 10, 9}},
      // 2015 × 1 × 3 + 19 = 6064 leaves 60 after 79: remainder 0 of 12 is 12.
      {2015, 1, 3, "双", "小", {2, 2, 3}, {3, 0, 6}, {3, 12, 12}},
  };
  for (const Case& c : cases) {
    const Prediction p = predict(c.year, c.month, c.day);
    EXPECT_EQ(p.parity, c.parity) << c.year << c.month << c.day;
    EXPECT_EQ(p.size, c.size) << c.year << c.month << c.day;
    EXPECT_EQ(p.heads, c.heads) << c.year << c.month << c.day;
    EXPECT_EQ(p.tails, c.tails) << c.year << c.month << c.day;
    EXPECT_EQ(p.zodiacSlots, c.slots) << c.year << c.month << c.day;
  }
}

// Heads and tails print as single digits, while slots print zero-padded ("08 03 11"). The report
// ends with a disclaimer and two CRLFs.
TEST(Prediction, ReportText) {
  EXPECT_EQ(predictionReport(2015, 2, 8, site::kWindowTitle),
            "\r\n砚溪挑码助手2015\r\n" + std::string(site::kSignature) +
                "\r\n预测时间：2015年2月8日\r\n预测单双：双\r\n预测大小：小\r\n预测杀头：1 0 3 头\r\n"
                "预测杀尾：0 5 1 尾\r\n预测杀肖：08 03 11 肖\r\n\r\n声明：仅供娱乐研究。\r\n\r\n");
}

}  // namespace
}  // namespace zanpo
