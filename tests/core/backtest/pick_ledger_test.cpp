#include "core/backtest/pick_ledger.h"

#include <gtest/gtest.h>

#include "core/backtest/backtest.h"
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
  EXPECT_EQ(next->newestYearIssue, "2026140");
  EXPECT_EQ(next->newestDrawDate, "20261215");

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

// Every kind of row the writer makes, with the plan and the year or (kept
// from an older file) without, reads back as it was.
TEST(PickLedger, TheFileReadsBackAsItWasWritten) {
  std::vector<LedgerEntry> ledger = {
      {"2026141", "20261218", maskOf({1, 2, 30}), LedgerMark{30, 1}, "红波 4头 马，杀 05 18，留 07", 2026},
      {"2026142", "20261219", maskOf({5}), LedgerMark{6, 0}, "不杀任何号码", 2026},
      {"2026143", "20261222", 0, std::nullopt, "\"全\"杀, 一个不留", 2026},
      {"2026144", "20261224", maskOf({8, 9}), LedgerMark{8, 0}, "", 0, "杀肖 特+平1"},
      {"2026145", "20261226", maskOf({8, 9}), std::nullopt, "", 0, "老王, 论坛"},
  };
  const std::string text = ledgerCsv(ledger);
  EXPECT_EQ(text,
            "\xEF\xBB\xBF期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数,条件,生肖年份,来源\r\n"
            "2026141,20261218,3,01 02 30,30,中,1,红波 4头 马，杀 05 18，留 07,2026,\r\n"
            "2026142,20261219,1,05,06,未中,0,不杀任何号码,2026,\r\n"
            "2026143,20261222,0,,,,,\"\"\"全\"\"杀, 一个不留\",2026,\r\n"
            "2026144,20261224,2,08 09,08,中,0,,,杀肖 特+平1\r\n"
            "2026145,20261226,2,08 09,,,,,,\"老王, 论坛\"\r\n");
  const ReadLedger read = parseLedgerCsv(text);
  EXPECT_EQ(read.unreadableRows, 0);
  ASSERT_EQ(read.entries.size(), ledger.size());
  EXPECT_EQ(read.entries[0].plan, ledger[0].plan);
  EXPECT_EQ(read.entries[0].year, 2026);
  EXPECT_EQ(read.entries[2].plan, ledger[2].plan);
  EXPECT_EQ(read.entries[4].source, ledger[4].source);
  EXPECT_EQ(ledgerCsv(read.entries), text);
}

// Each source weighed on its own marked picks, in the order it first came;
// the rows from before sources were kept are the player's own.
TEST(PickLedger, PicksAreTalliedBySource) {
  const std::vector<LedgerEntry> ledger = {
      {"2026141", "20261218", maskOf({1, 2, 30}), LedgerMark{30, 1}},
      {"2026142", "20261219", maskOf({5}), LedgerMark{6, 0}, "", 0, "老王"},
      {"2026143", "20261222", maskOf({8}), LedgerMark{8, 0}, "", 0, "老王"},
      {"2026144", "20261224", maskOf({8, 9}), LedgerMark{7, 0}, "", 0, "自己"},
      {"2026145", "20261226", maskOf({8, 9}), std::nullopt, "", 0, "老王"},
  };
  const std::vector<SourceTally> tallies = tallyBySource(ledger);
  ASSERT_EQ(tallies.size(), 2u);
  EXPECT_EQ(tallies[0].source, "自己");
  EXPECT_EQ(tallies[0].picks, 2);
  EXPECT_EQ(tallies[0].summary.draws, 2);
  EXPECT_EQ(tallies[0].summary.hits, 1);
  EXPECT_DOUBLE_EQ(tallies[0].summary.baseline, (3.0 / 49 + 2.0 / 49) / 2);
  EXPECT_EQ(tallies[1].source, "老王");
  EXPECT_EQ(tallies[1].picks, 3);
  EXPECT_EQ(tallies[1].summary.draws, 2);
  EXPECT_EQ(tallies[1].summary.hits, 1);
}

// The players' files from before the plan and the year were kept: read
// whole, and written again with the two new columns empty.
TEST(PickLedger, AFileWithoutThePlanAndTheYearIsReadWhole) {
  const std::string old =
      "\xEF\xBB\xBF期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数\r\n"
      "2026141,20261218,3,01 02 30,30,中,1\r\n"
      "2026142,20261219,1,05,06,未中,0\r\n"
      "2026143,20261222,0,,,,\r\n";
  ReadLedger read = parseLedgerCsv(old);
  EXPECT_EQ(read.unreadableRows, 0);
  ASSERT_EQ(read.entries.size(), 3u);
  EXPECT_TRUE(read.entries[0].hit());
  EXPECT_FALSE(read.entries[1].hit());
  EXPECT_FALSE(read.entries[2].mark);
  for (const LedgerEntry& e : read.entries) EXPECT_EQ((std::pair{e.plan, e.year}), (std::pair{std::string(), 0}));
  recordPick(read.entries, {"2026144", "20261224", maskOf({8}), std::nullopt, "红波", 2026});
  EXPECT_EQ(ledgerCsv(read.entries),
            "\xEF\xBB\xBF期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数,条件,生肖年份,来源\r\n"
            "2026141,20261218,3,01 02 30,30,中,1,,,\r\n"
            "2026142,20261219,1,05,06,未中,0,,,\r\n"
            "2026143,20261222,0,,,,,,,\r\n"
            "2026144,20261224,1,08,,,,红波,2026,\r\n");
  // Written before the source was kept: the nine columns read whole too.
  const ReadLedger nine = parseLedgerCsv(
      "期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数,条件,生肖年份\r\n"
      "2026144,20261224,1,08,,,,红波,2026\r\n");
  EXPECT_EQ(nine.unreadableRows, 0);
  ASSERT_EQ(nine.entries.size(), 1u);
  EXPECT_EQ(nine.entries[0].plan, "红波");
  EXPECT_EQ(sourceOf(nine.entries[0]), "自己");
}

// The draw of 31 January 2015 falls before 正月初一 (19 February), in the
// 马 year 2014, where 马 holds 01 13 25 37 49; a board in the 羊 year 2015
// shows 马 on 02 14 26 38. The pick is laid in the draw's year, as the
// back-test judges that draw, so the ledger and the back-test agree.
TEST(PickLedger, APickIsLaidInTheLotteryYearOfItsDraw) {
  KillPlan plan;
  ASSERT_TRUE(addPart(plan, "马"));
  ASSERT_TRUE(addPart(plan, "红波"));
  const LedgerEntry pick = pickOf(plan, {"2015010", "20150131"});
  EXPECT_EQ(pick.year, 2014);
  EXPECT_EQ(pick.plan, "红波 马");
  EXPECT_EQ(pick.picked & maskOf({1, 13, 25, 37, 49, 2}), 0u);
  // 2015's 马 but for the red 02: 蛇 in 2014, left.
  EXPECT_EQ(pick.picked & maskOf({14, 26, 38}), maskOf({14, 26, 38}));

  std::vector<LedgerEntry> ledger = {pick};
  const RecordLines arrived = recordLinesOf({"2015010 20150131 03 04 05 06 09 10 37 马 火"});
  ASSERT_TRUE(markFromHistory(ledger, arrived));
  EXPECT_EQ(ledger[0].hit(), backtest(arrived, plan).draws[0].specialLeft());
  EXPECT_FALSE(ledger[0].hit());
  EXPECT_EQ(pickOf(plan, {"2015020", "20150224"}).year, 2015);
}

TEST(PickLedger, ThePickKeptForADraw) {
  const std::vector<LedgerEntry> ledger = {{"2026141", "20261217", maskOf({1})}, {"2026142", "20261219", maskOf({2})}};
  ASSERT_NE(pickFor(ledger, "2026142"), nullptr);
  EXPECT_EQ(pickFor(ledger, "2026142")->picked, maskOf({2}));
  EXPECT_EQ(pickFor(ledger, "2026143"), nullptr);
}

TEST(PickLedger, RowsThatAreNoEntryAreCountedNotGuessed) {
  // As a spreadsheet may save it again: no mark, LF line ends, quoted fields.
  const ReadLedger read = parseLedgerCsv(
      "期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数\n"
      "\"2026141\",20261218,3,\"01 02 30\",30,中,1\n"
      "2026142,20261219,1,05,06,中,0\n"       // 06 is not among the picks
      "2026143,20261222,1,50,,,\n"             // no such Number
      "2026144,2026-12-24,1,05,,,\n"           // a date in another form
      "2026145,20261226,1,05,,,,红波,26\n"      // a year cut short
      "2026146,20261226,1,05,,,,红波\n"         // a column lost
      "\n");
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].picked, maskOf({1, 2, 30}));
  EXPECT_EQ(read.unreadableRows, 5);
}

TEST(Csv, RowsReadBackAsSpreadsheetsSaveThem) {
  EXPECT_EQ(csvRows("\xEF\xBB\xBF" "a,\"b,\"\"c\"\"\",\r\n\r\n\"two\r\nlines\"\nlast"),
            (std::vector<std::vector<std::string>>{{"a", "b,\"c\"", ""}, {"two\r\nlines"}, {"last"}}));
}

}  // namespace
}  // namespace zanpo
