#pragma once
// The ledger of real picks (挑码记录.csv): the Numbers left on the board
// when the player saved them, for the draw that came next, and once the
// history holds that draw, whether the special number was among them and
// how many of the six regular Numbers were.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backtest/hit_summary.h"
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

  bool hit() const { return mark && (picked & bitOf(mark->special)) != 0; }
};

// A pick for a draw replaces an earlier pick for the same draw; a new draw
// goes to the end.
void recordPick(std::vector<LedgerEntry>& ledger, LedgerEntry pick);

// Marks the unmarked entries whose draw the history holds, found by its
// year/issue or else by its date; returns whether any entry changed.
bool markFromHistory(std::vector<LedgerEntry>& ledger, const RecordLines& lines);

// The marked entries, oldest first, as outcomes to summarize.
std::vector<HitOutcome> outcomesOf(const std::vector<LedgerEntry>& ledger);

// The file: UTF-8 with the byte-order mark, a header row, one row an entry:
// 期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数; the last three are
// empty until the entry is marked; 特码结果 is 中 or 未中.
std::string ledgerCsv(const std::vector<LedgerEntry>& ledger);

struct ReadLedger {
  std::vector<LedgerEntry> entries;
  // Rows that are neither the header nor an entry (a hand edit gone wrong):
  // the file is not written over while there are any.
  int unreadableRows = 0;
};
ReadLedger parseLedgerCsv(std::string_view text);

}  // namespace zanpo
