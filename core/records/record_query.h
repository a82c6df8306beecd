#pragma once
// Looking up past draws by a short query text.
//
// The kind of query follows from the length of the text in GB18030 bytes and
// its first bytes:
//   2 bytes              the special number equals it       ("08")
//   3 bytes              the issue equals it, in any year   ("018")
//   4 bytes "p1".."p6"   the k-th drawn Number equals the last two bytes ("p106")
//   4 bytes "19", "20"   the draw year equals it            ("2014")
//   4 bytes, other       month and day equal it             ("0108"; "P106" too)
//   anything else        nothing matches ("8", "p706")
// All comparisons are exact, byte for byte.
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/records/record_file.h"
#include "core/records/record_row.h"

namespace zanpo {

// One row of the query grid: which line it shows and the background of the
// whole row. Its texts are recordRow(lines[line], its 1-based position in the
// result, detailed, RecordGrid::Query), built when a view needs them.
struct QueryRow {
  std::size_t line;  // 0-based index into the RecordLines
  Rgb background;
};

struct QueryResult {
  std::vector<QueryRow> rows;
  // Draws that matched; the rows also hold the next issues that follow them.
  std::size_t hits = 0;
  // A year query lists whole years, where "the next issue" means nothing: the
  // caller unchecks its next-issue box, and the query ran without it.
  bool uncheckNextIssue = false;
};

// withNextIssue: each hit is followed by the line after it when that line
// holds the hit's issue plus one; result rows then alternate in colour.
QueryResult runQuery(const RecordLines& lines, std::string_view queryText, bool withNextIssue);

}  // namespace zanpo
