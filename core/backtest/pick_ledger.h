#pragma once
// The ledger of real picks (挑码记录.csv): the Numbers that the plan on the
// board left for the draw that came next, with the plan and the lottery year
// they were laid in, and once the history holds that draw, whether the
// special number was among them and how many of the six regular Numbers
// were. Only the saved Numbers are judged: the plan and the year say how
// they came about.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backtest/hit_summary.h"
#include "core/backtest/kill_plan.h"
#include "core/backtest/next_draw.h"
#include "core/numbers/number.h"
#include "core/records/record_file.h"

namespace zanpo {

struct LedgerMark {
  Number special = 0;
  int regularHits = 0;
};

struct LedgerEntry {
  std::string yearIssue;  // the draw the pick was made for
  std::string drawDate;   // the day it was expected on, then the day it fell on
  NumberMask picked = 0;
  std::optional<LedgerMark> mark = std::nullopt;  // once the history holds the draw
  // How the pick came about: the plan as planText gives it and the lottery
  // year it was laid in; empty and 0 in the rows written before they were
  // kept.
  std::string plan = {};
  int year = 0;
  // Whose pick it was: kOwnSource, a formula's text, or a tipster's name the
  // player typed; empty in the rows written before it was kept, which were
  // the player's own.
  std::string source = {};

  bool hit() const { return mark && (picked & bitOf(mark->special)) != 0; }
};

// The pick of a plan for a draw: the Numbers it leaves in the table of the
// draw's lottery year, which need not be the year the board shows.
LedgerEntry pickOf(const KillPlan& plan, const NextDraw& draw);

// The pick already kept for a draw, or null.
const LedgerEntry* pickFor(const std::vector<LedgerEntry>& ledger, std::string_view yearIssue);

// A pick for a draw replaces an earlier pick for the same draw; a new draw
// goes to the end.
void recordPick(std::vector<LedgerEntry>& ledger, LedgerEntry pick);

// Marks the unmarked entries whose draw the history holds, found by its
// year/issue or else by its date; returns whether any entry changed.
bool markFromHistory(std::vector<LedgerEntry>& ledger, const RecordLines& lines);

// The marked entries, oldest first, as outcomes to summarize.
std::vector<HitOutcome> outcomesOf(const std::vector<LedgerEntry>& ledger);

// The source of the player's own picks from the board.
inline constexpr std::string_view kOwnSource = "自己";
std::string_view sourceOf(const LedgerEntry& entry);

// Each source's marked picks summarized against blind luck, so that a
// tipster's kills can be weighed like the player's own: in the order each
// source first appears in the ledger; `picks` counts its entries, marked or
// not.
struct SourceTally {
  std::string source;
  int picks = 0;
  HitSummary summary;
};
std::vector<SourceTally> tallyBySource(const std::vector<LedgerEntry>& ledger);

// The file: UTF-8 with the byte-order mark, a header row, one row an entry:
// 期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数,条件,生肖年份,来源;
// 特码, 特码结果 and 平码中数 are empty until the entry is marked; 特码结果
// is 中 or 未中. Files written before the last three columns came, or the
// last one, are read as they are.
std::string ledgerCsv(const std::vector<LedgerEntry>& ledger);

struct ReadLedger {
  std::vector<LedgerEntry> entries;
  // Rows that are neither the header nor an entry (a hand edit gone wrong):
  // the file is not written over while there are any.
  int unreadableRows = 0;
};
ReadLedger parseLedgerCsv(std::string_view text);

}  // namespace zanpo
