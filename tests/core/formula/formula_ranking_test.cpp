/*
 * Tests rankFormulas, which judges every expression of a fixed family over a shared draw series,
 * orders them by p-value and gives each a q-value. It reports progress through a callback and
 * stops early once an atomic flag is set.
 */
#include "core/formula/formula_ranking.h"

#include <gtest/gtest.h>

#include "core/formula/formula_judge.h"
#include "core/formula/formula_parser.h"
#include "tests/support/record_file_generator.h"

namespace zanpo {
namespace {

// Function-local statics generate the 2012–2015 records and build the series once for every test.
const std::vector<SeriesDraw>& series() {
  static const RecordLines lines = test::generateRecordLines({.firstYear = 2012, .lastYear = 2015});
  static const std::vector<SeriesDraw> draws = drawSeries(lines);
  return draws;
}

// 441 is nine variables times the offsets 0 to 48, with the offset changing fastest.
TEST(FormulaRanking, TheFamilyIsWrittenVariableThenOffset) {
  const std::vector<std::string> family = familyExpressions();
  ASSERT_EQ(family.size(), 441u);
  EXPECT_EQ(family[0], "特+0");
  EXPECT_EQ(family[48], "特+48");
  EXPECT_EQ(family[49], "平1+0");
  EXPECT_EQ(family[440], "期+48");
}

// Every formula tried is ranked by its p-value, each as judging it alone
// gives, with a q-value that counts every formula tried.
TEST(FormulaRanking, RanksEveryFormulaByItsPValueAsJudgedAlone) {
  // 300 is the number of draws judged, so every summary counts exactly 300.
  const auto ranking = rankFormulas(series(), FormulaKind::Tail, 300);
  ASSERT_TRUE(ranking);
  ASSERT_EQ(ranking->formulas.size(), 441u);
  for (std::size_t i = 0; i < ranking->formulas.size(); ++i) {
    const RankedFormula& f = ranking->formulas[i];
    if (i > 0) {
      EXPECT_LE(ranking->formulas[i - 1].p(), f.p());
    }
    EXPECT_GE(f.q, f.p());
    EXPECT_LE(f.q, 1.0);
    // Only every fortieth formula is judged again on its own, to keep the test short.
    if (i % 40 != 0) continue;
    const auto alone = judgeFormula(series(), *parseFormula("杀尾 " + f.expression).formula, 300).summary;
    EXPECT_EQ(f.summary.hits, alone.hits) << f.expression;
    EXPECT_EQ(f.summary.draws, 300) << f.expression;
    EXPECT_DOUBLE_EQ(f.p(), alone.luck.atLeast) << f.expression;
  }
}

// Progress counts up by one from 1, with a total of 441. Setting the flag at 100 makes
// rankFormulas return nothing, with no call after the hundredth.
TEST(FormulaRanking, ReportsProgressAndStopsWhenCancelled) {
  std::atomic<bool> cancelled = false;
  std::size_t calls = 0;
  const RankingProgress progress{[&](std::size_t done, std::size_t total) {
                                   EXPECT_EQ(done, ++calls);
                                   EXPECT_EQ(total, 441u);
                                   if (done == 100) cancelled = true;
                                 },
                                 &cancelled};
  EXPECT_FALSE(rankFormulas(series(), FormulaKind::Zodiac, 100, progress));
  EXPECT_EQ(calls, 100u);
}

}  // namespace
}  // namespace zanpo
