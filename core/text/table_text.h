#pragma once
// Tables that players bring from elsewhere: a spreadsheet saved as CSV
// (comma, semicolon or tab between the fields, quoted fields), a text file
// whose columns are lined up with blanks, or rows copied from a web page.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanpo {

// The text as UTF-8: bytes in UTF-8, with or without the byte-order mark,
// stay as they are (less the mark); other bytes are read as GB18030, as
// Chinese Windows saves text. nullopt when the bytes are no text at all (a
// zero byte, as in a spreadsheet program's own binary formats) or cannot be
// converted.
std::optional<std::string> tableTextAsUtf8(std::string_view bytes);

struct TableRow {
  int line = 0;  // 1-based line of the text on which the row starts
  std::vector<std::string> fields;
};

enum class FieldSeparator { Tab, Semicolon, Comma, Blanks };

struct Table {
  FieldSeparator separator = FieldSeparator::Blanks;
  std::vector<TableRow> rows;  // blank lines left out
};

// Rows end in LF or CR LF. The separator is the first of tab, semicolon and
// comma that stands outside quotes in at least half of the first lines that
// are not blank; without one, runs of blanks separate the fields. A field
// that begins with a double quote runs to the closing one and may hold the
// separator, line breaks and doubled quotes. Fields are trimmed of blanks.
Table tableRows(std::string_view utf8);

// The text split at runs of blanks (spaces, tabs, the ideographic space).
std::vector<std::string_view> blankSeparated(std::string_view text);

}  // namespace zanpo
