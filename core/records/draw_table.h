#pragma once
// Reading a player's table of past draws: a spreadsheet saved as CSV, a text
// file, or results copied from a web page, each row a draw id, a date, six
// numbers and the special number.
//
// The columns are found by a header row in Chinese or English (期数/期号/
// draw/id, 日期/date, 平码/正码/numbers or six numbered columns, 特码/特别号码/
// extra/special/bonus), the program's own export among them; without a
// header that names them, each row is read by what its pieces look like
// (results pages and chat messages glue labels and brackets to them): the
// first draw id, the first date, and the numbers after the draw id. The
// special number is the one after a marker ("+12", "特码：12"), else the last
// of seven. Every row is checked; a row that fails is kept back with the
// reasons, not guessed at: so is a row with more fields than the header
// names, and one with a quote that never closes. The rows are read one at a
// time and only the draws and the bad rows kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/bad_rows.h"
#include "core/records/imported_draw.h"

namespace zanpo {

// Slashed dates with the year last are read day first. Whether the table
// itself bears that out: some row has a day above 12, or none does and the
// same dates could also be month first.
enum class DayFirstDates { None, Confirmed, Unconfirmed };

struct DrawTable {
  std::vector<ImportedDraw> draws;  // with their lines; file 0
  BadRows bad;
  DayFirstDates dayFirst = DayFirstDates::None;
};

// The table in any of the encodings of tableTextAsUtf8; nullopt when the
// bytes are no text.
std::optional<DrawTable> readDrawTable(std::string bytes);

}  // namespace zanpo
