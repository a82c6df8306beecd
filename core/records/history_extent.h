#pragma once
// How much a history holds, as a player names it: so many draws, up to the
// newest one's date.
#include <cstddef>
#include <string>

#include "core/records/record_file.h"

namespace zanpo {

struct HistoryExtent {
  std::size_t lines = 0;
  std::size_t draws = 0;   // lines that are record lines
  std::string newestDate;  // "YYYYMMDD", the latest draw date; empty without draws

  // Lines, but not one draw among them: damage, or a file for another key.
  bool noHistory() const { return lines > 0 && draws == 0; }
};

HistoryExtent historyExtent(const RecordLines& lines);

}  // namespace zanpo
