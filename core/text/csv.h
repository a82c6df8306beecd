#pragma once
// Comma-separated values as spreadsheet programs read them: a field that
// holds a comma, a quote or a line break is quoted with its quotes doubled,
// and rows end in CR LF. The text is UTF-8; a file begins with the byte-order
// mark so that those programs do not take the Chinese headers for ANSI text.
#include <span>
#include <string>
#include <string_view>

namespace zanpo {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// One row, CR LF included.
std::string csvRow(std::span<const std::string_view> fields);

}  // namespace zanpo
