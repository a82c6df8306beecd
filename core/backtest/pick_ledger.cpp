/*
 * Keeps the ledger of picks made before their draws and reads and writes it as CSV. pickOf records
 * what a plan leaves for the expected draw, and recordPick stores it in place of any pick with the
 * same issue. markFromHistory fills in the special number and the regular hits once the draw
 * appears in the records. Only marked entries feed outcomesOf and tallyBySource.
 */
#include "core/backtest/pick_ledger.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

#include "core/calendar/lunar_date.h"
#include "core/numbers/category_table.h"
#include "core/records/draw_record.h"
#include "core/text/csv.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

constexpr std::array<std::string_view, 10> kHeader = {"期数",     "开奖日期", "剩余码数", "剩余号码", "特码",
                                                      "特码结果", "平码中数", "条件",     "生肖年份", "来源"};
// The files written before the plan and the year were kept end after 平码中数;
// those written before the source was kept, after 生肖年份.
constexpr std::size_t kFirstColumns = 7;
constexpr std::size_t kPlanColumns = 9;

// Rows of seven, nine or ten fields are read; a row of any other width is refused.
bool isKnownWidth(std::size_t fields) {
  return fields == kHeader.size() || fields == kPlanColumns || fields == kFirstColumns;
}
constexpr std::string_view kHit = "中";
constexpr std::string_view kMiss = "未中";

bool allDigits(std::string_view text, std::size_t size) {
  return text.size() == size && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Number> numberOf(std::string_view text) {
  if (!allDigits(text, 2)) return std::nullopt;
  const int n = numberValue(text);
  return isNumber(n) ? std::optional(n) : std::nullopt;
}

// "01 05 07": two-digit Numbers split by spaces; nullopt when anything else
// stands there.
std::optional<NumberMask> numbersOf(std::string_view text) {
  NumberMask mask = 0;
  // Runs of spaces give empty words, which are skipped, so doubled or trailing spaces still parse;
  // an empty text gives an empty mask.
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    if (!word.empty()) {
      const auto n = numberOf(word);
      if (!n) return std::nullopt;
      mask |= bitOf(*n);
    }
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
  }
  return mask;
}

bool isHeader(const std::vector<std::string>& fields) {
  // A header cut to a shorter known width still matches, because only the first fields.size()
  // names are compared.
  return isKnownWidth(fields.size()) && std::equal(fields.begin(), fields.end(), kHeader.begin());
}

std::optional<LedgerEntry> entryOf(const std::vector<std::string>& fields) {
  if (!isKnownWidth(fields.size())) return std::nullopt;
  if (!allDigits(fields[0], 7) || !allDigits(fields[1], 8)) return std::nullopt;
  LedgerEntry entry{fields[0], fields[1]};
  const auto picked = numbersOf(fields[3]);
  if (!picked) return std::nullopt;
  entry.picked = *picked;
  // Rows of nine or ten fields carry the plan text and the lottery year; the year may be empty but
  // otherwise must be four digits.
  if (fields.size() >= kPlanColumns) {
    entry.plan = fields[7];
    if (!fields[8].empty() && !allDigits(fields[8], 4)) return std::nullopt;
    entry.year = numberValue(fields[8]);
  }
  if (fields.size() == kHeader.size()) entry.source = fields[9];
  // A row with the special, result and regular columns all empty is a pick not yet marked. A row
  // with only some of them filled is refused.
  if (fields[4].empty() && fields[5].empty() && fields[6].empty()) return entry;
  const auto special = numberOf(fields[4]);
  // Regular hits must be one digit of at most 6, the count of regular Numbers in a draw.
  if (!special || !allDigits(fields[6], 1) || numberValue(fields[6]) > 6) return std::nullopt;
  entry.mark = LedgerMark{*special, numberValue(fields[6])};
  // The result column is only what the numbers say, written for the reader.
  if (fields[5] != (entry.hit() ? kHit : kMiss)) return std::nullopt;
  return entry;
}

LedgerMark markOf(const DrawRecord& draw, NumberMask picked) {
  // Counts how many of the draw's six regular Numbers lie in the picked mask.
  LedgerMark mark{numberValue(draw.specialNumber())};
  for (int k = 1; k <= 6; ++k)
    if ((picked & bitOf(numberValue(draw.drawnNumber(k)))) != 0) ++mark.regularHits;
  return mark;
}

}  // namespace

LedgerEntry pickOf(const KillPlan& plan, const NextDraw& draw) {
  const int date = numberValue(draw.drawDate);
  // The plan is laid on the table of the expected date's lottery year. When lotteryYearOf gives
  // none, the calendar year of the date is used instead.
  const int year = lotteryYearOf(date / 10000, date / 100 % 100, date % 100).value_or(date / 10000);
  return {draw.yearIssue, draw.drawDate, leftIn(plan, CategoryTable::ofYear(year)), std::nullopt, planText(plan), year};
}

const LedgerEntry* pickFor(const std::vector<LedgerEntry>& ledger, std::string_view yearIssue) {
  const auto same =
      std::find_if(ledger.begin(), ledger.end(), [&](const LedgerEntry& e) { return e.yearIssue == yearIssue; });
  return same == ledger.end() ? nullptr : &*same;
}

void recordPick(std::vector<LedgerEntry>& ledger, LedgerEntry pick) {
  // The pointer is turned back into an index so the pick is overwritten in place and keeps its
  // position in the ledger.
  if (const LedgerEntry* same = pickFor(ledger, pick.yearIssue))
    ledger[std::size_t(same - ledger.data())] = std::move(pick);
  else
    ledger.push_back(std::move(pick));
}

bool markFromHistory(std::vector<LedgerEntry>& ledger, const RecordLines& lines) {
  // Where an issue or a date appears more than once, insert_or_assign leaves the last line for it.
  // The keys are views into lines.
  std::unordered_map<std::string_view, std::size_t> byIssue, byDate;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!isRecordLine(lines[i])) continue;
    const DrawRecord draw(lines[i]);
    byIssue.insert_or_assign(draw.yearIssue(), i);
    byDate.insert_or_assign(draw.drawDate(), i);
  }
  bool changed = false;
  for (LedgerEntry& entry : ledger) {
    // An entry already marked is never marked again, even if the history changes later.
    if (entry.mark) continue;
    std::optional<std::size_t> line;
    // An entry is matched by issue first, and by date only when its issue is not found. In either
    // case its date is then taken from the draw.
    if (const auto issue = byIssue.find(entry.yearIssue); issue != byIssue.end())
      line = issue->second;
    else if (const auto date = byDate.find(entry.drawDate); date != byDate.end())
      line = date->second;
    if (!line) continue;
    const DrawRecord draw(lines[*line]);
    entry.drawDate = std::string(draw.drawDate());
    entry.mark = markOf(draw, entry.picked);
    changed = true;
  }
  return changed;
}

std::vector<HitOutcome> outcomesOf(const std::vector<LedgerEntry>& ledger) {
  std::vector<HitOutcome> outcomes;
  for (const LedgerEntry& e : ledger)
    if (e.mark) outcomes.push_back({e.hit(), std::popcount(e.picked)});
  return outcomes;
}

std::string_view sourceOf(const LedgerEntry& entry) {
  // A row with no source, or an empty one, counts under kOwnSource.
  return entry.source.empty() ? kOwnSource : std::string_view(entry.source);
}

std::vector<SourceTally> tallyBySource(const std::vector<LedgerEntry>& ledger) {
  std::vector<std::string_view> order;
  // For each source this holds the count of all picks, marked or not, and the outcomes of the
  // marked ones. order keeps sources in first-seen order, because the map has no order.
  std::unordered_map<std::string_view, std::pair<int, std::vector<HitOutcome>>> bySource;
  for (const LedgerEntry& e : ledger) {
    const auto [at, added] = bySource.try_emplace(sourceOf(e));
    if (added) order.push_back(sourceOf(e));
    ++at->second.first;
    if (e.mark) at->second.second.push_back({e.hit(), std::popcount(e.picked)});
  }
  std::vector<SourceTally> tallies;
  for (std::string_view source : order) {
    const auto& [picks, outcomes] = bySource[source];
    tallies.push_back({std::string(source), picks, summarize(outcomes)});
  }
  return tallies;
}

std::string ledgerCsv(const std::vector<LedgerEntry>& ledger) {
  // The file starts with the UTF-8 byte-order mark and the full header, so it is always written at
  // ten columns.
  std::string text(kUtf8ByteOrderMark);
  text += csvRow(kHeader);
  for (const LedgerEntry& e : ledger) {
    const std::string count = std::to_string(std::popcount(e.picked));
    const std::string numbers = listText(numbersIn(e.picked));
    const std::string special = e.mark ? twoDigit(e.mark->special) : "";
    const std::string regular = e.mark ? std::to_string(e.mark->regularHits) : "";
    const std::string_view result = e.mark ? (e.hit() ? kHit : kMiss) : "";
    // Year 0 is written as an empty field. An unmarked pick leaves its mark fields empty, and
    // entryOf reads such a row back as unmarked.
    const std::string year = e.year != 0 ? std::to_string(e.year) : "";
    const std::array<std::string_view, kHeader.size()> fields = {e.yearIssue, e.drawDate, count,  numbers, special,
                                                                 result,      regular,    e.plan, year,    e.source};
    text += csvRow(fields);
  }
  return text;
}

ReadLedger parseLedgerCsv(std::string_view text) {
  ReadLedger read;
  for (const std::vector<std::string>& fields : csvRows(text)) {
    // A header row is skipped wherever it stands. Any other row that entryOf refuses is counted
    // rather than stopping the read.
    if (isHeader(fields)) continue;
    if (auto entry = entryOf(fields))
      read.entries.push_back(std::move(*entry));
    else
      ++read.unreadableRows;
  }
  return read;
}

}  // namespace zanpo
