/*
 * Gives the key that matches draws and the facts that compare them, computed alike from an
 * imported draw and from a record line, so the two sides agree.
 */
#include "core/records/draw_facts.h"

#include <algorithm>

#include "core/records/draw_record.h"

namespace zanpo {

// Year 2015 and issue 18 give 2015018, the key that numberValue reads from the record id
// "2015018".
DrawKey drawKeyOf(const ImportedDraw& draw) { return draw.year * 1000 + draw.issue; }

DrawKey drawKeyOf(std::string_view recordLine) {
  const std::string_view id = DrawRecord(recordLine).yearIssue();
  if (id.size() != 7 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return kNoDrawKey;
  return numberValue(id);
}

DrawFacts drawFactsOf(const ImportedDraw& draw) {
  std::array<int, 6> drawn = draw.drawn;
  // Sorted like drawnInSizeOrder, so listing order never matters.
  std::sort(drawn.begin(), drawn.end());
  return {draw.dateText(), drawn, draw.special};
}

DrawFacts drawFactsOf(std::string_view recordLine) {
  const DrawRecord record(recordLine);
  return {std::string(record.drawDate()), record.drawnInSizeOrder(), numberValue(record.specialNumber())};
}

}  // namespace zanpo
