#include "core/records/draws_not_held.h"

#include <algorithm>
#include <utility>

#include "core/records/draw_facts.h"
#include "core/records/draw_record.h"

namespace zanpo {

bool isKeptDraw(std::string_view line, std::string_view latestDate) {
  return isRecordLine(line) && DrawRecord(line).drawDate() <= latestDate;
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
