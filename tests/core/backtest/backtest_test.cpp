#include "core/backtest/backtest.h"

#include <gtest/gtest.h>

#include "core/backtest/backtest_report.h"
#include "core/numbers/category_table.h"
#include "core/numbers/zodiac.h"
#include "core/picking/filter_table.h"
#include "core/picking/kill_state.h"
#include "tests/support/record_lines_of.h"

namespace zanpo {
namespace {

using test::recordLinesOf;

KillPlan planOf(std::initializer_list<const char*> names) {
  KillPlan plan;
  for (const char* name : names) EXPECT_TRUE(addPart(plan, name)) << name;
  return plan;
}

std::vector<std::string> tsv(const Backtest& result) {
  std::vector<std::string> out;
  for (const DrawJudgement& d : result.draws) out.push_back(judgementLine(d));
  return out;
}

// 正月初一 of 2015 fell on 19 February: the draws of the 12th and the 17th
// are judged in the 马 year 2014, where 马 holds 01 13 25 37 49, those of the
// 21st and the 24th in the 羊 year 2015, where it holds 02 14 26 38.
TEST(Backtest, AZodiacKillsItsAnimalsNumbersOfEachDrawsOwnYear) {
  const RecordLines lines = recordLinesOf({
      "2015017 20150212 01 02 03 04 05 06 13 马 木",
      "2015018 20150217 01 02 03 04 05 06 14 羊 金",
      "2015019 20150221 01 02 03 04 05 06 14 马 金",
      "2015020 20150224 01 02 03 04 05 06 13 蛇 木",
  });
  const Backtest result = backtest(lines, planOf({"马"}));
  EXPECT_EQ(tsv(result), (std::vector<std::string>{
                             "2015017\t20150212\t13\t否\t5\t44",
                             "2015018\t20150217\t14\t是\t5\t44",
                             "2015019\t20150221\t14\t否\t5\t45",
                             "2015020\t20150224\t13\t是\t5\t45",
                         }));
  EXPECT_EQ(result.draws[1].year, 2014);
  EXPECT_EQ(result.draws[2].year, 2015);
  // 2 of 4, baseline (44 + 44 + 45 + 45) / 4 / 49 = 0.9082; Wilson for 2 of 4
  // is 0.5 ± 0.3500.
  EXPECT_EQ(summaryLine(result.summary),
            "特码存活 2/4 期（50%，95%区间 15%–85%），随机基准 91%，最长连错 1 期，当前连错 0 期；"
            "与随手留码没有明显差别");
  ASSERT_EQ(result.parts.size(), 1u);
  EXPECT_EQ(result.parts[0].killedSpecial, 2);
  EXPECT_EQ(result.parts[0].aloneKilledSpecial, 2);
}

// Numbers and number filters kill the same Numbers in every year; the
// baseline and the interval of three draws with 40 Numbers left each,
// counted by hand: 2 of 3, 40/49 = 0.8163, Wilson centre
// (2/3 + 1.96²/6) / (1 + 1.96²/3) = 0.5731 and half width
// 1.96 · √(2/27 + 1.96²/36) / (1 + 1.96²/3) = 0.3654.
TEST(Backtest, NumbersOnlyAreTheSameInEveryYearWithTheHandCountedBaselineAndInterval) {
  const RecordLines lines = recordLinesOf({
      "1999150 19991230 10 11 12 13 14 15 09 兔 火",
      "2000001 20000104 01 02 03 11 12 13 20 蛇 木",
      "2026001 20260103 21 22 23 24 25 26 30 马 土",
  });
  KillPlan plan;
  plan.numbers = maskOf({1, 2, 3, 4, 5, 6, 7, 8, 9});
  const Backtest result = backtest(lines, plan);
  EXPECT_EQ(tsv(result), (std::vector<std::string>{
                             "1999150\t19991230\t09\t否\t6\t40",
                             "2000001\t20000104\t20\t是\t3\t40",
                             "2026001\t20260103\t30\t是\t6\t40",
                         }));
  const HitSummary& s = result.summary;
  EXPECT_EQ(s.hits, 2);
  EXPECT_NEAR(s.baseline, 40.0 / 49, 1e-12);
  EXPECT_NEAR(s.low, 0.5731 - 0.3654, 1e-4);
  EXPECT_NEAR(s.high, 0.5731 + 0.3654, 1e-4);
  EXPECT_EQ(s.longestMissRun, 1);
  EXPECT_EQ(s.currentMissRun, 0);
  EXPECT_TRUE(result.parts.empty());
}

TEST(Backtest, ThePartsAloneAndTogetherAndTheRunsOfMisses) {
  // 红波 and 单 both hold 01; 02 is red and even, 03 blue and odd, 04 neither.
  const RecordLines lines = recordLinesOf({
      "2015030 20150310 10 11 12 13 14 15 01 鼠 火",
      "2015031 20150312 10 11 12 13 14 15 02 马 火",
      "2015032 20150314 10 11 12 13 14 15 03 蛇 金",
      "2015033 20150317 10 11 12 13 14 15 04 龙 金",
      "2015034 20150319 10 11 12 13 14 15 01 羊 火",
      "2015035 20150321 10 11 12 13 14 15 45 猪 土",
  });
  const Backtest result = backtest(lines, planOf({"红波", "单"}));
  ASSERT_EQ(result.parts.size(), 2u);
  EXPECT_EQ(result.parts[0].name, "红波");
  EXPECT_EQ((std::pair{result.parts[0].killedSpecial, result.parts[0].aloneKilledSpecial}), (std::pair{4, 1}));
  EXPECT_EQ(result.parts[1].name, "单");
  EXPECT_EQ((std::pair{result.parts[1].killedSpecial, result.parts[1].aloneKilledSpecial}), (std::pair{4, 1}));
  // miss miss miss hit miss miss
  EXPECT_EQ(result.summary.longestMissRun, 3);
  EXPECT_EQ(result.summary.currentMissRun, 2);
  EXPECT_EQ(partTallyText(result.parts[0]), "红波：杀中特码 4 期，其中独杀 1 期");
}

TEST(Backtest, TheLastDrawsOnlyAndNoOtherLines) {
  const RecordLines lines = recordLinesOf({
      "2015030 20150310 10 11 12 13 14 15 01 鼠 火",
      "2015031 20150312 10 11 12 13 14 15 02 马 火",
      "",
      "2015032 20150314 10 11 12 13 14 15 03 蛇 金",
      "not a draw",
  });
  const Backtest result = backtest(lines, planOf({"红波"}), 2);
  ASSERT_EQ(result.draws.size(), 2u);
  EXPECT_EQ(result.draws[0].line, 1u);
  EXPECT_EQ(result.draws[1].line, 3u);
  EXPECT_EQ(backtest(lines, planOf({"红波"}), 10).draws.size(), 3u);
  EXPECT_EQ(summaryLine(backtest(RecordLines(), planOf({"红波"})).summary), "没有可以判断的开奖记录，无从统计。");
}

// The judging lays a plan once per year of the sixty-year cycle.
TEST(Backtest, TheTablesRepeatEverySixtyYears) {
  for (int year : {1984, 2015, 2043, 2100, 3001}) {
    const CategoryTable& table = CategoryTable::ofYear(year);
    const CategoryTable& later = CategoryTable::ofYear(year + 60);
    for (const Category* c : table.all()) EXPECT_EQ(later.at(c->name).mask, c->mask) << year << " " << c->name;
  }
  const RecordLines lines = recordLinesOf({
      "2015030 20150310 10 11 12 13 14 15 01 鼠 火",
      "2075030 20750310 10 11 12 13 14 15 01 鼠 火",
  });
  const Backtest result = backtest(lines, planOf({"羊", "金号", "家畜"}));
  EXPECT_EQ(result.draws[0].left, result.draws[1].left);
  EXPECT_EQ(result.draws[1].year, 2075);
}

TEST(KillPlan, ThePanelsPlanKillsExactlyTheBoardInItsOwnYear) {
  KillState state(2015);
  state.clickFilter(*findFilter("A选择框_红波"));
  state.clickFilter(*findFilter("A选择框_金肖"));  // presses 肖11 and 肖12 itself
  state.clickZodiac(1);                              // 羊 in 2015
  state.clickNumber(7);                              // red, back alive
  state.clickNumber(5);                              // killed by hand
  const KillPlan plan = killPlanOf(state);
  EXPECT_EQ(plan.filters.size(), 2u);
  EXPECT_EQ(plan.animals, (std::vector<std::string_view>{"羊"}));
  EXPECT_EQ(plan.numbers, bitOf(5));
  EXPECT_EQ(plan.kept, bitOf(7));
  EXPECT_EQ(killedIn(plan, CategoryTable::ofYear(2015)), state.killedMask());
  EXPECT_EQ(planText(plan), "金肖 红波 羊，杀 05，留 07");
  // A year on, 羊 and the elements' animals sit in other slots; the rest stays.
  const NumberMask in2016 = killedIn(plan, CategoryTable::ofYear(2016));
  EXPECT_EQ(in2016 & maskOfSlot(2), maskOfSlot(2));  // 羊 in 2016
  EXPECT_EQ(in2016 & bitOf(7), 0u);
  EXPECT_NE(in2016 & bitOf(5), 0u);
}

// The back-test reads the panel after a change of year as it read it before.
TEST(KillPlan, AChangeOfYearLeavesThePanelsPlanAsItWas) {
  KillState state(2015);
  state.clickFilter(*findFilter("A选择框_红波"));
  state.clickFilter(*findFilter("A选择框_金肖"));
  state.clickZodiac(2);  // 马 in 2015
  state.clickNumber(7);
  state.clickNumber(5);
  const KillPlan before = killPlanOf(state);
  state.setYear(2026);
  const KillPlan after = killPlanOf(state);
  EXPECT_EQ(planText(after), planText(before));
  EXPECT_EQ(planText(after), "金肖 红波 马，杀 05，留 07");
  EXPECT_EQ(state.killedMask(), killedIn(before, CategoryTable::ofYear(2026)));
}

TEST(KillPlan, NamesAreAnimalsOrFilterCategories) {
  KillPlan plan;
  for (const char* name : {"红", "4头", "马", "东　码", "01合"}) EXPECT_TRUE(addPart(plan, name)) << name;
  EXPECT_EQ(planText(plan), "红波 4头 东码 01合 马");
  for (const char* name : {"", "红波波", "01肖", "肖01"}) EXPECT_FALSE(addPart(plan, name)) << name;
}

}  // namespace
}  // namespace zanpo
