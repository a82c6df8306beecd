#pragma once
// What a change of the files would lose: the draws of the history on this
// machine that a fetched history does not hold with the same numbers (a
// history cut at the front, or one that tells a draw differently, must not
// take the place of the local one), and whether a history that is about to
// be overwritten holds a draw that no other copy does.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/record_file.h"

namespace zanpo {

// Whether a local line counts as a draw: a record line dated no later than
// `latestDate` ("YYYYMMDD"). Other lines (damage, a draw from the future)
// are nothing a history must keep.
bool isKeptDraw(std::string_view line, std::string_view latestDate);

struct DrawsNotHeld {
  std::vector<std::string> missing;    // year/issue, in the local order
  std::vector<std::string> differing;  // held with other numbers or date

  bool empty() const { return missing.empty() && differing.empty(); }
};

// Draws are matched by year/issue and compared by date, drawn Numbers in any
// order and special Number; zodiac, element and separators may differ.
DrawsNotHeld drawsNotHeld(const RecordLines& local, const RecordLines& fetched, std::string_view latestDate);

// Whether a history can be given up without losing a draw: every draw of
// `given` (a line that isKeptDraw) is held, compared as above, by one of
// `holders`.
bool everyDrawHeld(const RecordLines& given, std::initializer_list<const RecordLines*> holders,
                   std::string_view latestDate);

}  // namespace zanpo
