#include "core/records/draws_not_held.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/records/draw_facts.h"
#include "core/records/draw_record.h"

namespace zanpo {

bool isKeptDraw(std::string_view line, std::string_view latestDate) {
  return isRecordLine(line) && DrawRecord(line).drawDate() <= latestDate;
}

DrawsNotHeld drawsNotHeld(const RecordLines& local, const RecordLines& fetched, std::string_view latestDate) {
  // The first line of each draw, as the import matches them.
  std::unordered_map<DrawKey, std::string_view> held;
  held.reserve(fetched.size());
  for (std::string_view line : fetched) held.emplace(drawKeyOf(line), line);

  DrawsNotHeld lost;
  for (std::string_view line : local) {
    if (!isKeptDraw(line, latestDate)) continue;
    const std::string id(DrawRecord(line).yearIssue());
    const auto found = held.find(drawKeyOf(line));
    if (found == held.end())
      lost.missing.push_back(id);
    else if (drawFactsOf(found->second) != drawFactsOf(line))
      lost.differing.push_back(id);
  }
  return lost;
}

bool everyDrawHeld(const RecordLines& given, std::initializer_list<const RecordLines*> holders,
                   std::string_view latestDate) {
  // Every version of every draw the holders have, a draw told twice included.
  std::vector<std::pair<DrawKey, DrawFacts>> held;
  for (const RecordLines* holder : holders)
    for (std::string_view line : *holder)
      if (isRecordLine(line)) held.emplace_back(drawKeyOf(line), drawFactsOf(line));
  std::sort(held.begin(), held.end());
  return std::all_of(given.begin(), given.end(), [&](std::string_view line) {
    return !isKeptDraw(line, latestDate) ||
           std::binary_search(held.begin(), held.end(), std::pair(drawKeyOf(line), drawFactsOf(line)));
  });
}

}  // namespace zanpo
