#include "core/backtest/backtest.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <unordered_map>

#include "core/calendar/lunar_date.h"
#include "core/numbers/category_table.h"
#include "core/records/draw_record.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

// The plan laid on one year's table: what each part kills, what the rest
// of the plan kills beside each part, and what the whole plan leaves.
struct PlanInYear {
  std::vector<NumberMask> parts;
  std::vector<NumberMask> othersOf;
  NumberMask left = 0;
};

// The tables of the years repeat every sixty years: the animals of the slots
// every twelve, the 纳音 elements of the Numbers every sixty. A history of
// centuries is laid in sixty tables, not in one per year.
constexpr int kTableCycle = 60;
int sameTableYear(int year) { return 1984 + ((year - 1984) % kTableCycle + kTableCycle) % kTableCycle; }

class PlanByYear {
 public:
  explicit PlanByYear(const KillPlan& plan) : plan_(plan), parts_(partsOf(plan)) {}

  const PlanInYear& in(int year) {
    year = sameTableYear(year);
    auto it = years_.find(year);
    if (it != years_.end()) return it->second;
    const CategoryTable& table = CategoryTable::ofYear(year);
    PlanInYear laid;
    for (const PlanPart& part : parts_) laid.parts.push_back(membersIn(part, table));
    for (std::size_t p = 0; p < laid.parts.size(); ++p) {
      NumberMask others = plan_.numbers;
      for (std::size_t q = 0; q < laid.parts.size(); ++q)
        if (q != p) others |= laid.parts[q];
      laid.othersOf.push_back(others);
    }
    laid.left = leftIn(plan_, table);
    return years_.emplace(year, std::move(laid)).first->second;
  }
  const std::vector<PlanPart>& parts() const { return parts_; }

 private:
  const KillPlan& plan_;
  std::vector<PlanPart> parts_;
  std::unordered_map<int, PlanInYear> years_;
};

// The indices of the last `last` draws (all when 0), oldest first, with
// their lottery years.
std::vector<std::pair<std::size_t, int>> drawsToJudge(const RecordLines& lines, std::size_t last) {
  std::vector<std::pair<std::size_t, int>> draws;
  for (std::size_t i = lines.size(); i-- > 0 && (last == 0 || draws.size() < last);) {
    if (!isRecordLine(lines[i])) continue;
    const int date = numberValue(DrawRecord(lines[i]).drawDate());
    if (const auto year = lotteryYearOf(date / 10000, date / 100 % 100, date % 100)) draws.emplace_back(i, *year);
  }
  std::reverse(draws.begin(), draws.end());
  return draws;
}

}  // namespace

int DrawJudgement::leftCount() const { return std::popcount(left); }

Backtest backtest(const RecordLines& lines, const KillPlan& plan, std::size_t last) {
  PlanByYear byYear(plan);
  Backtest result;
  for (const PlanPart& part : byYear.parts()) result.parts.push_back({part.name});
  const auto toJudge = drawsToJudge(lines, last);
  result.draws.reserve(toJudge.size());
  for (const auto& [index, year] : toJudge) {
    const DrawRecord record(lines[index]);
    const PlanInYear& laid = byYear.in(year);
    DrawJudgement draw{index, record.yearIssue(), record.drawDate(), year, numberValue(record.specialNumber())};
    draw.left = laid.left;
    for (int k = 1; k <= 6; ++k)
      if ((draw.left & bitOf(numberValue(record.drawnNumber(k)))) != 0) ++draw.regularLeft;

    const NumberMask special = bitOf(draw.special);
    if ((special & plan.kept) == 0) {
      for (std::size_t p = 0; p < laid.parts.size(); ++p) {
        if ((laid.parts[p] & special) == 0) continue;
        ++result.parts[p].killedSpecial;
        if ((laid.othersOf[p] & special) == 0) ++result.parts[p].aloneKilledSpecial;
      }
    }
    result.draws.push_back(draw);
  }
  const std::vector<HitOutcome> outcomes = outcomesOf(result.draws);
  result.summary = summarize(outcomes);
  return result;
}

std::vector<HitOutcome> outcomesOf(const std::vector<DrawJudgement>& draws) {
  std::vector<HitOutcome> outcomes;
  outcomes.reserve(draws.size());
  for (const DrawJudgement& d : draws) outcomes.push_back({d.specialLeft(), d.leftCount()});
  return outcomes;
}

std::string judgementLine(const DrawJudgement& draw) {
  std::string line;
  line.append(draw.yearIssue).append("\t").append(draw.drawDate).append("\t");
  line += twoDigit(draw.special) + "\t" + (draw.specialLeft() ? "是" : "否") + "\t" + std::to_string(draw.regularLeft) +
          "\t" + std::to_string(draw.leftCount());
  return line;
}

}  // namespace zanpo
