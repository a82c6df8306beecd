#include "core/records/record_import.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "core/records/draw_facts.h"
#include "core/records/draw_record.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The bytes of a record line that recordLineOf makes.
constexpr std::size_t kRecordLineSize = 43;

// The history's draws by key, for lookups: the first line of each key.
std::vector<std::pair<DrawKey, std::size_t>> historyIndex(const RecordLines& history) {
  std::vector<std::pair<DrawKey, std::size_t>> index;
  index.reserve(history.size());
  for (std::size_t i = 0; i < history.size(); ++i)
    if (const DrawKey key = drawKeyOf(history[i]); key != kNoDrawKey) index.emplace_back(key, i);
  // A history is kept oldest first; a sort is the exception. Pairs order by
  // line within a key, so the first line of a key comes first.
  if (!std::is_sorted(index.begin(), index.end())) std::sort(index.begin(), index.end());
  return index;
}

std::string sameDrawElsewhere(const ImportedDraw& first, const ImportedDraw& again, const std::vector<ImportSource>& sources) {
  std::string where = "第 " + std::to_string(first.line) + " 行";
  if (first.file != again.file) where = sources[static_cast<std::size_t>(first.file)].name + " " + where;
  const DrawFacts a = drawFactsOf(first);
  const DrawFacts b = drawFactsOf(again);
  const bool sameDate = std::get<0>(a) == std::get<0>(b);
  const bool sameNumbers = std::tie(std::get<1>(a), std::get<2>(a)) == std::tie(std::get<1>(b), std::get<2>(b));
  const char* differs = sameNumbers ? "日期不同" : sameDate ? "号码不同" : "日期和号码都不同";
  return "同一期 " + again.recordId() + " 在" + where + "的" + differs;
}

// A row of the import that holds a draw, as a pointer into its source: a
// map of copies by key would hold a table of a million draws twice over.
struct DrawRow {
  DrawKey key;
  int file;
  const ImportedDraw* draw;

  // The draw with the file it is from.
  ImportedDraw asRead() const {
    ImportedDraw read = *draw;
    read.file = file;
    return read;
  }
};

// "2099-12-31".
std::string shownDate(const ImportedDraw& draw) {
  const std::string date = draw.dateText();
  return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
}

}  // namespace

ImportPlan planImport(const RecordLines& history, const std::vector<ImportSource>& sources,
                      std::string_view latestDate) {
  ImportPlan plan;
  std::vector<DrawRow> rows;
  for (std::size_t f = 0; f < sources.size(); ++f) {
    const int file = static_cast<int>(f);
    plan.bad.add(sources[f].table.bad, file);
    for (const ImportedDraw& draw : sources[f].table.draws) {
      if (draw.dateText() > latestDate)
        plan.bad.add({file, draw.line, 1, "开奖日期 " + shownDate(draw) + " 晚于明天"});
      else
        rows.push_back({drawKeyOf(draw), file, &draw});
    }
  }
  // By key, a key's rows in the order of the files and their lines: the
  // first of them is the import's draw.
  std::sort(rows.begin(), rows.end(), [](const DrawRow& a, const DrawRow& b) {
    return std::tuple(a.key, a.file, a.draw->line) < std::tuple(b.key, b.file, b.draw->line);
  });

  // Later rows of a key that disagree with its first: (first, later).
  std::vector<std::pair<const DrawRow*, const DrawRow*>> disagreeing;
  const auto index = historyIndex(history);
  for (auto first = rows.begin(); first != rows.end();) {
    const auto next = std::find_if(first, rows.end(), [&](const DrawRow& row) { return row.key != first->key; });
    const DrawFacts facts = drawFactsOf(*first->draw);
    for (auto again = first + 1; again != next; ++again)
      if (drawFactsOf(*again->draw) != facts) disagreeing.emplace_back(&*first, &*again);
    const auto held = std::lower_bound(index.begin(), index.end(), first->key,
                                       [](const auto& entry, DrawKey k) { return entry.first < k; });
    if (held == index.end() || held->first != first->key) {
      plan.fresh.push_back(first->asRead());
    } else if (drawFactsOf(history[held->second]) == facts) {
      ++plan.present;
    } else {
      plan.conflicts.push_back({held->second, first->asRead()});
    }
    first = next;
  }
  std::sort(disagreeing.begin(), disagreeing.end(), [](const auto& a, const auto& b) {
    return std::pair(a.second->file, a.second->draw->line) < std::pair(b.second->file, b.second->draw->line);
  });
  for (const auto& [first, again] : disagreeing)
    plan.bad.add({again->file, again->draw->line, 1, sameDrawElsewhere(first->asRead(), again->asRead(), sources)});
  return plan;
}

bool changesHistory(const ImportPlan& plan, const std::vector<bool>& overwrite) {
  return !plan.fresh.empty() || std::find(overwrite.begin(), overwrite.end(), true) != overwrite.end();
}

RecordLines mergedHistory(const RecordLines& history, const ImportPlan& plan, const std::vector<bool>& overwrite) {
  // The conflicts to overwrite, by the line they replace.
  std::vector<std::pair<std::size_t, const ImportedDraw*>> replaced;
  for (std::size_t c = 0; c < plan.conflicts.size(); ++c)
    if (c < overwrite.size() && overwrite[c]) replaced.emplace_back(plan.conflicts[c].historyLine, &plan.conflicts[c].imported);
  std::sort(replaced.begin(), replaced.end());

  // The merged text is written into one buffer of the size it will have,
  // then split: a history of 200,000 lines grown line by line would be
  // copied again at every doubling of its buffer.
  std::size_t size = 0;
  for (std::string_view line : history) size += line.size() + kLineEnd.size();
  size += plan.fresh.size() * (kRecordLineSize + kLineEnd.size());
  std::string text;
  text.reserve(size);
  const auto add = [&text](std::string_view line) { text.append(line).append(kLineEnd); };

  auto fresh = plan.fresh.begin();
  auto replacing = replaced.begin();
  for (std::size_t i = 0; i < history.size(); ++i) {
    const std::string_view line = history[i];
    if (const DrawKey key = drawKeyOf(line); key != kNoDrawKey)
      for (; fresh != plan.fresh.end() && drawKeyOf(*fresh) < key; ++fresh) add(recordLineOf(*fresh));
    if (replacing != replaced.end() && replacing->first == i) {
      add(recordLineOf(*replacing->second));
      ++replacing;
    } else {
      add(line);
    }
  }
  for (; fresh != plan.fresh.end(); ++fresh) add(recordLineOf(*fresh));
  return RecordLines::fromText(std::move(text));
}

std::string drawText(std::string_view recordLine) {
  const DrawRecord record(recordLine);
  std::string text(record.drawDate());
  for (int k = 1; k <= 6; ++k) text += ' ' + std::string(record.drawnNumber(k));
  return text + ' ' + std::string(record.specialNumber());
}

std::string drawText(const ImportedDraw& draw) {
  std::string text = draw.dateText();
  for (int n : draw.drawn) text += ' ' + twoDigit(n);
  return text + ' ' + twoDigit(draw.special);
}

std::array<ConflictSide, 2> conflictSides(std::string_view heldLine, const ImportedDraw& imported) {
  const DrawRecord held(heldLine);
  std::array<ConflictSide, 2> sides;
  auto& [history, table] = sides;
  history.date = held.drawDate();
  table.date = imported.dateText();
  for (std::size_t i = 0; i < 6; ++i) {
    history.drawn[i] = held.drawnNumber(static_cast<int>(i) + 1);
    table.drawn[i] = twoDigit(imported.drawn[i]);
  }
  history.special = held.specialNumber();
  table.special = twoDigit(imported.special);
  for (auto [side, other] : {std::pair(&history, &table), std::pair(&table, &history)}) {
    side->dateDiffers = side->date != other->date;
    for (std::size_t i = 0; i < 6; ++i)
      side->drawnDiffers[i] = std::find(other->drawn.begin(), other->drawn.end(), side->drawn[i]) == other->drawn.end();
    side->specialDiffers = side->special != other->special;
  }
  return sides;
}

}  // namespace zanpo
