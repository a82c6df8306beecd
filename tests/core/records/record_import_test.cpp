#include "core/records/record_import.h"

#include <gtest/gtest.h>

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

std::string gb(const std::string& utf8) { return utf8ToGb18030(utf8).value(); }

ImportSource source(const std::string& name, const std::string& utf8Table) {
  return {name, readDrawTable(utf8Table).value()};
}

// The day after this machine's today, as the callers pass it.
constexpr std::string_view kTomorrow = "20261215";

// The same three draws as a history holds them.
RecordLines history() {
  return {gb("2025070 20250628 05 12 23 31 40 44 08 羊 火"), gb("2025071 20250701 02 09 18 27 36 45 33 鼠 木"),
          gb("2025074 20250708 07 17 24 35 37 45 12 蛇 金")};
}

std::vector<std::string> utf8Lines(const RecordLines& lines) {
  std::vector<std::string> out;
  for (std::string_view line : lines) out.push_back(gb18030ToUtf8(line).value());
  return out;
}

TEST(RecordImport, NewDrawsGoInTheirPlacesAndConflictsStayUnlessChosen) {
  const std::vector<ImportSource> sources = {source("a.csv",
                                                    "2025071 2025-07-01 09 02 18 27 36 45 33\n"   // present, other order
                                                    "2025072 2025-07-03 01 02 03 04 05 06 07\n"   // new
                                                    "2025074 2025-07-08 07 17 24 35 37 46 12\n"   // conflict
                                                    "2025075 2025-07-10 10 11 12 13 14 15 16\n")};  // new, last
  const ImportPlan plan = planImport(history(), sources, kTomorrow);
  ASSERT_EQ(plan.fresh.size(), 2u);
  EXPECT_EQ(plan.fresh[0].recordId(), "2025072");
  EXPECT_EQ(plan.present, 1u);
  ASSERT_EQ(plan.conflicts.size(), 1u);
  EXPECT_EQ(plan.conflicts[0].historyLine, 2u);
  EXPECT_EQ(drawText(history()[2]), "20250708 07 17 24 35 37 45 12");
  EXPECT_EQ(drawText(plan.conflicts[0].imported), "20250708 07 17 24 35 37 46 12");

  const auto kept = utf8Lines(mergedHistory(history(), plan, {false}));
  EXPECT_EQ(kept, (std::vector<std::string>{
                      "2025070 20250628 05 12 23 31 40 44 08 羊 火",
                      "2025071 20250701 02 09 18 27 36 45 33 鼠 木",
                      "2025072 20250703 01 02 03 04 05 06 07 猪 木",
                      "2025074 20250708 07 17 24 35 37 45 12 蛇 金",
                      "2025075 20250710 10 11 12 13 14 15 16 虎 木",
                  }));
  EXPECT_TRUE(changesHistory(plan, {false}));
  EXPECT_EQ(utf8Lines(mergedHistory(history(), plan, {true}))[3], "2025074 20250708 07 17 24 35 37 46 12 马 金");
}

TEST(RecordImport, NothingNewChangesNothing) {
  const ImportPlan plan = planImport(history(), {source("a.csv", "2025070 2025-06-28 05 12 23 31 40 44 08\n")}, kTomorrow);
  EXPECT_EQ(plan.present, 1u);
  EXPECT_FALSE(changesHistory(plan, {}));
}

TEST(RecordImport, SeveralFilesAreOneImportAndDisagreeingCopiesAreBadRows) {
  const ImportPlan plan = planImport(
      {}, {source("a.csv", "2025072 2025-07-03 01 02 03 04 05 06 07\n"),
           source("b.csv", "x\n2025072 2025-07-03 06 05 04 03 02 01 07\n2025072 2025-07-03 01 02 03 04 05 08 07\n")},
      kTomorrow);
  ASSERT_EQ(plan.fresh.size(), 1u);
  EXPECT_EQ(plan.fresh[0].file, 0);
  ASSERT_EQ(plan.bad.listed().size(), 1u);
  EXPECT_EQ(plan.bad.listed()[0].file, 1);
  EXPECT_EQ(plan.bad.listed()[0].line, 3);
  EXPECT_EQ(plan.bad.listed()[0].reason, "同一期 2025072 在a.csv 第 1 行的号码不同");
}

// A repeated draw says what differs: the date, the numbers, or both.
TEST(RecordImport, ACopyThatDisagreesSaysWhatDiffers) {
  const struct {
    const char* again;
    const char* reason;
  } cases[] = {
      {"2025072 2025-07-04 01 02 03 04 05 06 07", "同一期 2025072 在第 1 行的日期不同"},
      {"2025072 2025-07-03 01 02 03 04 05 06 08", "同一期 2025072 在第 1 行的号码不同"},
      {"2025072 2025-07-04 01 02 03 04 05 08 07", "同一期 2025072 在第 1 行的日期和号码都不同"},
  };
  for (const auto& c : cases) {
    const ImportPlan plan =
        planImport({}, {source("a.csv", std::string("2025072 2025-07-03 01 02 03 04 05 06 07\n") + c.again + "\n")},
                   kTomorrow);
    ASSERT_EQ(plan.bad.listed().size(), 1u) << c.again;
    EXPECT_EQ(plan.bad.listed()[0].reason, c.reason);
  }
}

// Draws after tomorrow are refused as the update refuses them; tomorrow
// itself passes (a server a time zone ahead).
TEST(RecordImport, DrawsDatedAfterTomorrowAreBadRows) {
  const ImportPlan plan = planImport(history(),
                                     {source("a.csv",
                                             "2026001 2026-12-15 01 02 03 04 05 06 07\n"
                                             "2026002 2026-12-16 01 02 03 04 05 06 07\n"
                                             "2099001 2099-12-31 01 02 03 04 05 06 07\n")},
                                     kTomorrow);
  ASSERT_EQ(plan.fresh.size(), 1u);
  EXPECT_EQ(plan.fresh[0].recordId(), "2026001");
  ASSERT_EQ(plan.bad.listed().size(), 2u);
  EXPECT_EQ(plan.bad.listed()[0].line, 2);
  EXPECT_EQ(plan.bad.listed()[0].reason, "开奖日期 2026-12-16 晚于明天");
  EXPECT_EQ(plan.bad.listed()[1].reason, "开奖日期 2099-12-31 晚于明天");
}

TEST(RecordImport, AnimalAndElementAreThoseOfTheDrawDatesLotteryYear) {
  // 2026-02-16 is still in the lottery year 2025 (蛇, 乙巳 火), 2026-02-17 in
  // 2026 (马, 丙午 水): the special number 01 sits in slot 01, which carries
  // the year's animal, and has the element of the year itself.
  const auto line = [](int day) {
    ImportedDraw draw{2026, day, 2, day, {2, 3, 4, 5, 6, 7}, 1};
    return gb18030ToUtf8(recordLineOf(draw)).value();
  };
  EXPECT_EQ(line(16), "2026016 20260216 02 03 04 05 06 07 01 蛇 火");
  EXPECT_EQ(line(17), "2026017 20260217 02 03 04 05 06 07 01 马 水");
}

}  // namespace
}  // namespace zanpo
