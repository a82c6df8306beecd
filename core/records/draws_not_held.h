#pragma once
// What a change of the files would lose: whether a history that is about to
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

// Whether a history can be given up without losing a draw: every draw of
// `given` (a line that isKeptDraw) is held, compared as above, by one of
// `holders`.
bool everyDrawHeld(const RecordLines& given, std::initializer_list<const RecordLines*> holders,
                   std::string_view latestDate);

}  // namespace zanpo
