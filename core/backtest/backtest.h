#pragma once
// A kill plan judged against past draws: for each draw, the plan is laid on
// the table of that draw's lottery year, and what was left is compared with
// what was drawn. The plan is fixed before the first draw and the year
// follows from the draw's date alone, so nothing a draw brought informs its
// own judgement.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/backtest/hit_summary.h"
#include "core/backtest/kill_plan.h"
#include "core/numbers/number.h"
#include "core/records/record_file.h"

namespace zanpo {

struct DrawJudgement {
  std::size_t line = 0;  // index in the RecordLines
  std::string_view yearIssue;  // views into the lines judged
  std::string_view drawDate;
  int year = 0;  // the lottery year the plan was laid in
  Number special = 0;
  NumberMask left = 0;  // the Numbers the plan left alive
  int regularLeft = 0;  // of the six regular Numbers, how many were left

  bool specialLeft() const { return (left & bitOf(special)) != 0; }
  int leftCount() const;
};

// How often one part of the plan held the special number among its
// Numbers, and how often it alone did: the draws the plan would have won
// without that part.
struct PartTally {
  std::string name;
  int killedSpecial = 0;
  int aloneKilledSpecial = 0;
};

struct Backtest {
  std::vector<DrawJudgement> draws;  // oldest first
  HitSummary summary;
  std::vector<PartTally> parts;  // in the order of partsOf(plan)
};

// The last `last` draws of the lines, all of them when last is 0. A draw is
// a whole record line (isRecordLine) whose date has a lottery year; other
// lines are stepped over.
Backtest backtest(const RecordLines& lines, const KillPlan& plan, std::size_t last = 0);

std::vector<HitOutcome> outcomesOf(const std::vector<DrawJudgement>& draws);

// One TSV line: 期数, 日期, 特码, 是 or 否, the regular Numbers left, the
// Numbers left ("2025072\t20250703\t30\t是\t4\t33").
std::string judgementLine(const DrawJudgement& draw);

}  // namespace zanpo
