#include "core/backtest/pick_ledger.h"

#include <gtest/gtest.h>

#include "core/backtest/next_draw.h"
#include "core/text/csv.h"
#include "core/text/gb18030.h"
#include "tests/support/record_lines_of.h"

namespace zanpo {
namespace {

using test::recordLinesOf;

// Tuesdays, Thursdays and Saturdays.
const RecordLines kHistory = recordLinesOf({
    "2026137 20261208 01 02 03 04 05 06 07 马 金",
    "2026138 20261210 01 02 03 04 05 06 07 马 金",
    "2026139 20261212 01 02 03 04 05 06 07 马 金",
    "2026140 20261215 01 02 03 04 05 06 07 马 金",
});

TEST(NextDraw, TheNextDayOfTheRhythmAndTheNextIssue) {
  const auto next = nextDraw(kHistory);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->yearIssue, "2026141");
  EXPECT_EQ(next->drawDate, "20261217");

  RecordLines yearEnd = kHistory;
  yearEnd.push_back(*utf8ToGb18030("2026147 20261231 01 02 03 04 05 06 07 马 金"));
  yearEnd.push_back("damaged");
  const auto first = nextDraw(yearEnd);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->yearIssue, "2027001");
  EXPECT_EQ(first->drawDate, "20270102");

  EXPECT_FALSE(nextDraw(recordLinesOf({"", "damaged"})));
}

TEST(PickLedger, APickIsMarkedOnceTheHistoryHoldsItsDraw) {
  std::vector<LedgerEntry> ledger;
  recordPick(ledger, {"2026141", "20261217", maskOf({1, 2, 3, 30})});
  recordPick(ledger, {"2026141", "20261217", maskOf({1, 2, 30})});  // changed her mind
  recordPick(ledger, {"2026142", "20261219", maskOf({5})});
  ASSERT_EQ(ledger.size(), 2u);
  EXPECT_EQ(ledger[0].picked, maskOf({1, 2, 30}));

  EXPECT_FALSE(markFromHistory(ledger, kHistory));
  EXPECT_TRUE(outcomesOf(ledger).empty());

  // An update brings 2026141, which fell on another day than expected.
  RecordLines updated = kHistory;
  updated.push_back(*utf8ToGb18030("2026141 20261218 02 03 04 05 06 07 30 马 土"));
  EXPECT_TRUE(markFromHistory(ledger, updated));
  ASSERT_TRUE(ledger[0].mark);
  EXPECT_EQ(ledger[0].mark->special, 30);
  EXPECT_EQ(ledger[0].mark->regularHits, 1);  // 02
  EXPECT_TRUE(ledger[0].hit());
  EXPECT_EQ(ledger[0].drawDate, "20261218");
  EXPECT_FALSE(ledger[1].mark);
  EXPECT_FALSE(markFromHistory(ledger, updated));

  const std::vector<HitOutcome> outcomes = outcomesOf(ledger);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].hit);
  EXPECT_EQ(outcomes[0].left, 3);
}

TEST(PickLedger, TheFileReadsBackAsItWasWritten) {
  std::vector<LedgerEntry> ledger = {
      {"2026141", "20261218", maskOf({1, 2, 30}), LedgerMark{30, 1}},
      {"2026142", "20261219", maskOf({5}), LedgerMark{6, 0}},
      {"2026143", "20261222", 0},
  };
  const std::string text = ledgerCsv(ledger);
  EXPECT_EQ(text,
            "\xEF\xBB\xBF期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数\r\n"
            "2026141,20261218,3,01 02 30,30,中,1\r\n"
            "2026142,20261219,1,05,06,未中,0\r\n"
            "2026143,20261222,0,,,,\r\n");
  const ReadLedger read = parseLedgerCsv(text);
  EXPECT_EQ(read.unreadableRows, 0);
  ASSERT_EQ(read.entries.size(), 3u);
  EXPECT_EQ(ledgerCsv(read.entries), text);
}

TEST(PickLedger, RowsThatAreNoEntryAreCountedNotGuessed) {
  // As a spreadsheet may save it again: no mark, LF line ends, quoted fields.
  const ReadLedger read = parseLedgerCsv(
      "期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数\n"
      "\"2026141\",20261218,3,\"01 02 30\",30,中,1\n"
      "2026142,20261219,1,05,06,中,0\n"       // 06 is not among the picks
      "2026143,20261222,1,50,,,\n"             // no such Number
      "2026144,2026-12-24,1,05,,,\n"           // a date in another form
      "\n");
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].picked, maskOf({1, 2, 30}));
  EXPECT_EQ(read.unreadableRows, 3);
}

TEST(Csv, RowsReadBackAsSpreadsheetsSaveThem) {
  EXPECT_EQ(csvRows("\xEF\xBB\xBF" "a,\"b,\"\"c\"\"\",\r\n\r\n\"two\r\nlines\"\nlast"),
            (std::vector<std::vector<std::string>>{{"a", "b,\"c\"", ""}, {"two\r\nlines"}, {"last"}}));
}

}  // namespace
}  // namespace zanpo
