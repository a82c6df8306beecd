#pragma once
// Tables that players bring from elsewhere: a spreadsheet saved as CSV
// (comma, semicolon or tab between the fields, quoted fields), a text file
// whose columns are lined up with blanks, or rows copied from a web page.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanpo {

// The text as UTF-8: bytes in UTF-8, with or without the byte-order mark,
// stay as they are (less the mark); other bytes are read as GB18030, as
// Chinese Windows saves text. nullopt when the bytes are no text at all (a
// zero byte, as in a spreadsheet program's own binary formats) or cannot be
// converted. UTF-8 is taken over in place, not copied: a large table is held
// once.
std::optional<std::string> tableTextAsUtf8(std::string bytes);

// A row keeps no more fields than this: a draw needs a few, and a row of
// millions of empty ones (a file of commas) must not fill the memory.
inline constexpr std::size_t kFieldsKept = 1000;

struct TableRow {
  int line = 0;      // 1-based line of the text on which the row starts
  int lastLine = 0;  // the line it ends on: later when a quoted field holds line breaks
  std::vector<std::string> fields;  // the first kFieldsKept, trimmed of blanks
  // The fields up to the last that is not empty, kept or not.
  std::size_t filled = 0;
  // The first quoted field that holds a line break: the lines of its quotes.
  int quoteOpens = 0;
  int quoteCloses = 0;
  // A quote that never closes: its line, which ends the row; the rest of
  // that line, from the quote, is the row's last field.
  int strayQuote = 0;
};

enum class FieldSeparator { Tab, Semicolon, Comma, Blanks };

// The rows of a table one at a time, so that a large text is never held
// twice over as rows. Rows end in LF or CR LF. The separator is the first of
// tab, semicolon and comma that stands outside quotes in at least half of
// the first lines that are not blank; without one, runs of blanks separate
// the fields. A field that begins with a double quote runs to the closing
// one and may hold the separator, line breaks and doubled quotes; a quote
// that no quote after it closes is a stray one and quotes nothing.
class TableRows {
 public:
  explicit TableRows(std::string_view utf8);

  FieldSeparator separator() const { return separator_; }
  // The next row that has a field that is not empty; nullopt at the end.
  std::optional<TableRow> next();

 private:
  // The row that begins at pos_, which is within the text.
  TableRow separatedRow();
  TableRow blankSeparatedRow();

  std::string_view text_;
  FieldSeparator separator_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// The text without the blanks at either end (spaces, tabs, line breaks, the
// no-break and the ideographic space).
std::string_view trimmed(std::string_view text);

// The next run of characters that are not blanks, from pos on, and pos
// moved past it; empty when only blanks are left. Walking a text this way
// splits it at runs of blanks without a list of the pieces.
std::string_view nextBlankFree(std::string_view text, std::size_t& pos);

}  // namespace zanpo
