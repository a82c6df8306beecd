#pragma once
// Comma-separated values as spreadsheet programs read them: a field that
// holds a comma, a quote or a line break is quoted with its quotes doubled,
// and rows end in CR LF. The text is UTF-8; a file begins with the byte-order
// mark so that those programs do not take the Chinese headers for ANSI text.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zanpo {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// One row, CR LF included.
std::string csvRow(std::span<const std::string_view> fields);

// The rows of a CSV text as a spreadsheet program may have saved it again:
// with or without the byte-order mark, rows ending in CR LF or LF (the last
// one perhaps in neither), quoted fields holding commas, doubled quotes and
// line breaks. Empty lines give no row.
std::vector<std::vector<std::string>> csvRows(std::string_view text);

}  // namespace zanpo
