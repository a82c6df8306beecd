#include "core/records/history_extent.h"

#include <algorithm>

#include "core/records/draw_record.h"

namespace zanpo {

HistoryExtent historyExtent(const RecordLines& lines) {
  HistoryExtent extent;
  extent.lines = lines.size();
  for (std::string_view line : lines) {
    if (!isRecordLine(line)) continue;
    ++extent.draws;
    // The file's order is the draws' as a rule; the latest date holds also
    // where a line stands out of place.
    const std::string_view date = DrawRecord(line).drawDate();
    if (date > extent.newestDate) extent.newestDate = date;
  }
  return extent;
}

}  // namespace zanpo
