#include "core/formula/formula_judge.h"

#include <gtest/gtest.h>

#include "core/formula/formula_parser.h"
#include "core/numbers/category_table.h"
#include "core/numbers/zodiac.h"
#include "core/records/draw_record.h"
#include "tests/core/formula/four_draws.h"

namespace zanpo {
namespace {

Formula formulaOf(const char* text) { return *parseFormula(text).formula; }

NumberMask categoryIn(int year, const char* name) { return CategoryTable::ofYear(year).at(name).mask; }

// The third draw is in the lottery year 2014, the fourth in 2015: an animal's
// name and an element's Numbers follow the year of the draw judged.
TEST(FormulaJudge, EachKindKillsInTheLotteryYearOfTheDraw) {
  const std::vector<SeriesDraw> series = drawSeries(test::fourDraws());
  const struct {
    const char* formula;
    const char* shown2014;
    NumberMask killed2014;
    const char* shown2015;
    NumberMask killed2015;
  } cases[] = {
      {"杀号 50", "01", bitOf(1), "01", bitOf(1)},
      {"杀号 -1", "48", bitOf(48), "48", bitOf(48)},
      // n = 13 sits in slot 01: 马 in 2014, 羊 in 2015, the same Numbers.
      {"杀肖 13", "马", categoryIn(2014, "马"), "羊", categoryIn(2015, "羊")},
      {"杀尾 -3", "7尾", categoryIn(2015, "7尾"), "7尾", categoryIn(2015, "7尾")},
      {"杀尾 10", "0尾", categoryIn(2015, "0尾"), "0尾", categoryIn(2015, "0尾")},
      {"杀头 -1", "4头", categoryIn(2015, "4头"), "4头", categoryIn(2015, "4头")},
      {"杀头 5", "0头", categoryIn(2015, "0头"), "0头", categoryIn(2015, "0头")},
      {"杀波 52", "蓝波", categoryIn(2015, "蓝波"), "蓝波", categoryIn(2015, "蓝波")},
      // 02 carries the element of 2013 (水) in 2014 and of 2014 (金) in 2015.
      {"杀行 2", "水", categoryIn(2014, "水号"), "金", categoryIn(2015, "金号")},
  };
  for (const auto& c : cases) {
    const FormulaBacktest result = judgeFormula(series, formulaOf(c.formula));
    ASSERT_EQ(result.draws.size(), 3u) << c.formula;
    const FormulaDraw& in2014 = result.draws[1];
    const FormulaDraw& in2015 = result.draws[2];
    EXPECT_EQ(in2014.year, 2014);
    EXPECT_EQ(in2015.year, 2015);
    EXPECT_EQ(in2014.kill.shown, c.shown2014) << c.formula;
    EXPECT_EQ(in2014.kill.killed, c.killed2014) << c.formula;
    EXPECT_EQ(in2015.kill.shown, c.shown2015) << c.formula;
    EXPECT_EQ(in2015.kill.killed, c.killed2015) << c.formula;
  }
}

// Each draw's kill comes from the draws before it: 特 is the previous
// special, and the first draw is never judged; 特[2] waits for two.
TEST(FormulaJudge, JudgesEachDrawOnTheDrawsBeforeIt) {
  const std::vector<SeriesDraw> series = drawSeries(test::fourDraws());
  const FormulaBacktest result = judgeFormula(series, formulaOf("杀号 特+8"));
  ASSERT_EQ(result.draws.size(), 3u);
  const struct {
    const char* yearIssue;
    const char* shown;
    Number special;
    bool survived;
  } expected[] = {{"2015016", "25", 26, true}, {"2015017", "34", 25, true}, {"2015018", "33", 33, false}};
  for (std::size_t i = 0; i < 3; ++i) {
    const FormulaDraw& draw = result.draws[i];
    const std::string_view yearIssue = DrawRecord(test::fourDraws()[draw.line]).yearIssue();
    EXPECT_EQ(yearIssue, expected[i].yearIssue);
    EXPECT_EQ(draw.kill.shown, expected[i].shown);
    EXPECT_EQ(draw.special, expected[i].special);
    EXPECT_EQ(draw.survived(), expected[i].survived) << yearIssue;
    EXPECT_EQ(draw.left(), 48);
  }
  EXPECT_EQ(result.summary.hits, 2);
  EXPECT_EQ(result.runs.longest, 2);

  const auto issuesOf = [&](const char* formula, std::size_t last) {
    std::vector<std::string_view> issues;
    for (const FormulaDraw& d : judgeFormula(series, formulaOf(formula), last).draws) issues.push_back(DrawRecord(test::fourDraws()[d.line]).yearIssue());
    return issues;
  };
  using Issues = std::vector<std::string_view>;
  EXPECT_EQ(issuesOf("杀号 特[2]", 0), (Issues{"2015017", "2015018"}));
  EXPECT_EQ(issuesOf("杀号 特[2]", 3), (Issues{"2015017", "2015018"}));
  EXPECT_EQ(issuesOf("杀号 特", 1), (Issues{"2015018"}));
  EXPECT_TRUE(issuesOf("杀号 特[4]", 0).empty());
}

// 杀号 always leaves 48 Numbers: one chance, 48/49, so the p-value is the
// binomial tail. Two hits of three: P(X ≥ 2) = (48³ + 3·48²) / 49³.
TEST(FormulaJudge, PValueIsTheBinomialTailForOneChance) {
  const FormulaBacktest result = judgeFormula(drawSeries(test::fourDraws()), formulaOf("杀号 特+8"));
  EXPECT_NEAR(result.summary.luck.atLeast, (48.0 * 48 * 48 + 3 * 48 * 48) / (49.0 * 49 * 49), 1e-15);
  EXPECT_NEAR(result.summary.baseline, 48.0 / 49, 1e-15);
}

// The next draw reads the newest draws, its own 期 and today's lottery year.
TEST(FormulaJudge, NextKillReadsTheNewestDrawsAndTheGivenYear) {
  const std::vector<SeriesDraw> series = drawSeries(test::fourDraws());
  const NextDraw next{"2015019", "20150224"};
  // 期 19 + 特 33 = 52: n = 3, slot 03, 蛇 in 2015 and 羊 in 2017.
  const auto in2015 = nextKill(series, formulaOf("杀肖 期+特"), next, 2015);
  ASSERT_TRUE(in2015);
  EXPECT_EQ(in2015->shown, "蛇");
  EXPECT_EQ(in2015->killed, maskOfSlot(3));
  EXPECT_EQ(nextKill(series, formulaOf("杀肖 期+特"), next, 2017)->shown, "羊");
  EXPECT_FALSE(nextKill(series, formulaOf("杀肖 特[5]"), next, 2015));
  EXPECT_TRUE(nextKill(series, formulaOf("杀肖 特[4]"), next, 2015));
}

}  // namespace
}  // namespace zanpo
