#pragma once
// What names a draw and what makes two versions of it the same, for record
// lines and imported draws alike: an import and an update both match draws
// by id and compare them by these facts.
#include <array>
#include <string>
#include <string_view>
#include <tuple>

#include "core/records/imported_draw.h"

namespace zanpo {

// year * 1000 + issue, which orders draws oldest first.
using DrawKey = int;
inline constexpr DrawKey kNoDrawKey = -1;

DrawKey drawKeyOf(const ImportedDraw& draw);
// kNoDrawKey for a line without a seven-digit year/issue.
DrawKey drawKeyOf(std::string_view recordLine);

// The date, the six drawn Numbers in size order and the special Number: two
// versions of a draw are the same when these are, whatever the order the
// Numbers were listed in.
using DrawFacts = std::tuple<std::string, std::array<int, 6>, int>;

DrawFacts drawFactsOf(const ImportedDraw& draw);
DrawFacts drawFactsOf(std::string_view recordLine);

}  // namespace zanpo
