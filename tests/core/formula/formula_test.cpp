/*
 * Tests the kill-formula parser and formulaValue, using four draws. It covers operator precedence,
 * full-width characters and blanks, mathematical modulo, rounding down, wrapping overflow, and the
 * reach of [k] references. It also checks that the kind comes from the leading word, and that
 * errors report a character position with what was expected there.
 */
#include "core/formula/formula.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/formula/formula_parser.h"
#include "tests/core/formula/four_draws.h"

namespace zanpo {
namespace {

// The value for the fourth draw (期 18): 特 is the third draw's special 25,
// 平1 .. 平6 its 07 19 28 33 46 12, 和 170; [2] and [3] reach the second and
// the first draw.
TEST(FormulaValue, ReadsTheDrawsBeforeByTheRulesOfArithmetic) {
  const std::vector<SeriesDraw> series = drawSeries(test::fourDraws());
  ASSERT_EQ(series.size(), 4u);
  // The first three draws are the history for the fourth, and the fourth's issue gives 期.
  const std::span<const SeriesDraw> before = std::span(series).first(3);
  // Results are mathematical: (平1-特)%7 is -18 mod 7, so 3, and 尾(-13) is 7. 头(-3) rounds down to
  // -1. 合 sums the digits, so 170 gives 8 and 1150 gives 7.
  const struct {
    const char* expression;
    std::int64_t value;
  } cases[] = {
      {"特+平1", 32},
      {"特+平1*2", 39},        // * before +
      {"(特+平1)*2", 64},
      {"（特 + 平1） × 2", 64},  // full-width brackets, ×, blanks
      {"特＋１２", 37},         // full-width sign and digits
      {"特-平6*3", -11},
      {"10-2-3", 5},           // left to right
      {"7%4*3", 9},
      {"2*3%4", 2},
      {"-特+3", -22},          // unary minus
      {"--特", 25},
      {"2*-3", -6},
      {"-3%10", 7},            // the minus binds first; mod is mathematical
      {"平1-特%10", 2},        // % before -
      {"(平1-特)%7", 3},        // -18 mod 7
      {"特%1", 0},
      {"特[1]", 25},
      {"特[2]", 26},
      {"平2[2]+特[3]", 38},
      {"平6[3]", 8},
      {"和", 170},
      {"和[3]", 140},
      {"期", 18},
      {"期*2+特", 61},
      {"尾(和)", 0},
      {"尾(-13)", 7},
      {"头(和)", 17},
      {"头(-3)", -1},          // rounded down, not toward zero
      {"合(和)", 8},
      {"合(-47)", 11},
      {"合(特*平5)", 7},        // 1150
      {"9223372036854775807+1", std::numeric_limits<std::int64_t>::min()},  // wraps, never undefined
  };
  for (const auto& c : cases) {
    const ParsedFormula parsed = parseFormula(std::string("杀号 ") + c.expression);
    ASSERT_TRUE(parsed.formula) << c.expression << ": " << errorText(parsed.error);
    // 期 is read from the issue passed here, never from the history.
    EXPECT_EQ(formulaValue(*parsed.formula, before, series[3].issue), c.value) << c.expression;
  }
}

// reach is the deepest [k] any variable uses. It is 1 even when only 期 or a constant appears.
TEST(FormulaReach, IsTheFarthestDrawReadAndAtLeastOne) {
  const struct {
    const char* formula;
    int reach;
  } cases[] = {{"杀号 期+1", 1}, {"杀号 7", 1}, {"杀肖 特", 1}, {"杀肖 平2[2]+特[3]", 3}, {"杀尾 尾(和[10])", 10}};
  for (const auto& c : cases) EXPECT_EQ(parseFormula(c.formula).formula->reach, c.reach) << c.formula;
}

// The kind is the leading two characters. An ASCII or full-width colon and blanks, including a
// full-width space, may follow them, or nothing at all.
TEST(FormulaKind, IsReadBeforeBlanksOrAColon) {
  const struct {
    const char* formula;
    FormulaKind kind;
  } cases[] = {
      {"杀号 1", FormulaKind::Number}, {"杀肖：特", FormulaKind::Zodiac}, {" 杀尾:特", FormulaKind::Tail},
      {"杀头　特", FormulaKind::Head},  {"杀波 ： 特", FormulaKind::Wave}, {"杀行特", FormulaKind::Element},
  };
  for (const auto& c : cases) {
    const ParsedFormula parsed = parseFormula(c.formula);
    ASSERT_TRUE(parsed.formula) << c.formula << ": " << errorText(parsed.error);
    EXPECT_EQ(parsed.formula->kind, c.kind) << c.formula;
  }
}

// Positions count characters, not bytes: a Chinese character is one.
TEST(FormulaParser, RefusesWithThePositionAndWhatWasExpected) {
  // Each bad formula yields no Formula, and errorText renders a 1-based character position.
  const struct {
    std::string formula;
    const char* error;
  } cases[] = {
      {"杀号 (+1)", "公式第 5 个字：这里应是数字或变量"},
      {"杀肖：特＋＋1", "公式第 6 个字：这里应是数字或变量"},
      {"杀肖 特+", "公式第 6 个字：这里应是数字或变量"},
      {"", "公式第 1 个字：这里应是杀号、杀肖、杀尾、杀头、杀波或杀行"},
      {"  杀猪 1", "公式第 3 个字：这里应是杀号、杀肖、杀尾、杀头、杀波或杀行"},
      {"杀肖 特 平1", "公式第 6 个字：这里应是运算符"},
      {"杀肖 (特+1", "公式第 8 个字：这里应是运算符或右括号"},
      {"杀肖 特+1)", "公式第 7 个字：这里应是运算符"},
      {"杀肖 尾特", "公式第 5 个字：这里应是左括号"},
      {"杀肖 特%0", "公式第 6 个字：这里应是不小于 1 的整数"},
      {"杀肖 特%平1", "公式第 6 个字：这里应是不小于 1 的整数"},
      {"杀肖 特[11]", "公式第 6 个字：这里应是 1 到 10 的整数"},
      {"杀肖 特[0]", "公式第 6 个字：这里应是 1 到 10 的整数"},
      {"杀肖 特[2", "公式第 7 个字：这里应是“]”"},
      {"杀肖 期[2]", "公式第 5 个字：期 只指本期，不能带 [k]"},
      {"杀肖 平7", "公式第 5 个字：这里应是 1 到 6 的数字（平1 到 平6）"},
      {"杀肖 99999999999999999999", "公式第 22 个字：这里的数字太大"},
      {"杀肖 特\xff", "公式第 5 个字：这里应是运算符"},  // a stray byte is one character
      {"杀肖 " + std::string(65, '(') + "1", "公式第 68 个字：这里的括号套得太多"},
  };
  for (const auto& c : cases) {
    const ParsedFormula parsed = parseFormula(c.formula);
    EXPECT_FALSE(parsed.formula) << c.formula;
    EXPECT_EQ(errorText(parsed.error), c.error) << c.formula;
  }
  // 64 nested brackets still parse, while 65 give the nesting error, so 64 is the limit.
  EXPECT_TRUE(parseFormula("杀肖 " + std::string(64, '(') + "1" + std::string(64, ')')).formula);
}

}  // namespace
}  // namespace zanpo
