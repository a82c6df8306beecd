#include "core/text/table_text.h"

#include <algorithm>
#include <array>

#include "core/stats/utf8_char.h"
#include "core/text/csv.h"
#include "core/text/gb18030.h"

namespace zanpo {
namespace {

bool isUtf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    const stats::Utf8Char c = stats::utf8CharAt(bytes, pos);
    if (stats::isMalformed(c)) return false;
    pos += c.size;
  }
  return true;
}

// The length of the blank at pos (0 when there is none): a space, a tab, a
// line break, the no-break space that web pages put between cells, the ideographic
// space.
std::size_t blankAt(std::string_view text, std::size_t pos) {
  if (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n') return 1;
  if (text.substr(pos, 2) == "\xC2\xA0") return 2;
  if (text.substr(pos, 3) == "\xE3\x80\x80") return 3;
  return 0;
}

std::size_t blankBefore(std::string_view text, std::size_t end) {
  for (std::size_t size = 1; size <= 3; ++size)
    if (end >= size && blankAt(text, end - size) == size) return size;
  return 0;
}

std::string_view trimmed(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size() && blankAt(text, from) != 0) from += blankAt(text, from);
  std::size_t to = text.size();
  while (to > from && blankBefore(text, to) != 0) to -= blankBefore(text, to);
  return text.substr(from, to - from);
}

constexpr std::size_t kLinesLookedAt = 20;

constexpr std::array<std::pair<char, FieldSeparator>, 3> kSeparators = {
    {{'\t', FieldSeparator::Tab}, {';', FieldSeparator::Semicolon}, {',', FieldSeparator::Comma}}};

// How many of the first lines that are not blank hold each separator
// outside quotes; a quote left open goes on into the next line.
FieldSeparator separatorOf(std::string_view text) {
  std::array<std::size_t, kSeparators.size()> linesWith{};
  std::size_t lines = 0;
  bool quoted = false;
  for (std::size_t start = 0; start < text.size() && lines < kLinesLookedAt;) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!quoted && trimmed(line).empty()) continue;
    std::array<bool, kSeparators.size()> seen{};
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      for (std::size_t s = 0; s < kSeparators.size(); ++s)
        if (!quoted && c == kSeparators[s].first) seen[s] = true;
    }
    ++lines;
    for (std::size_t s = 0; s < kSeparators.size(); ++s) linesWith[s] += seen[s];
  }
  for (std::size_t s = 0; s < kSeparators.size(); ++s)
    if (lines > 0 && 2 * linesWith[s] >= lines) return kSeparators[s].second;
  return FieldSeparator::Blanks;
}

void addRow(Table& table, int line, std::vector<std::string> fields) {
  if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); })) return;
  table.rows.push_back({line, std::move(fields)});
}

void splitAtBlanks(std::string_view text, Table& table) {
  int line = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++line;
    std::vector<std::string> fields;
    for (std::string_view field : blankSeparated(text.substr(start, end - start))) fields.emplace_back(field);
    addRow(table, line, std::move(fields));
    start = end + 1;
  }
}

void splitAt(char separator, std::string_view text, Table& table) {
  int line = 1;
  int rowLine = 1;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  // Only a quote at a field's start opens a quoted field; what stands after
  // its closing quote is kept as it comes.
  bool atFieldStart = true;
  const auto endField = [&] {
    fields.emplace_back(trimmed(field));
    field.clear();
    atFieldStart = true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && atFieldStart) {
      quoted = true;
      field.clear();
      atFieldStart = false;
    } else if (c == separator) {
      endField();
    } else if (c == '\n') {
      endField();
      addRow(table, rowLine, std::move(fields));
      fields.clear();
      rowLine = line;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The LF ends the row.
    } else {
      field += c;
      if (atFieldStart && blankAt(text, i) == 0) atFieldStart = false;
    }
  }
  if (!field.empty() || !fields.empty()) {
    endField();
    addRow(table, rowLine, std::move(fields));
  }
}

}  // namespace

std::optional<std::string> tableTextAsUtf8(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  if (isUtf8(bytes)) return std::string(bytes);
  return gb18030ToUtf8(bytes);
}

std::vector<std::string_view> blankSeparated(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && blankAt(text, pos) != 0) pos += blankAt(text, pos);
    const std::size_t from = pos;
    while (pos < text.size() && blankAt(text, pos) == 0) pos += std::max<std::size_t>(1, stats::utf8CharAt(text, pos).size);
    if (pos > from) pieces.push_back(text.substr(from, pos - from));
  }
  return pieces;
}

Table tableRows(std::string_view utf8) {
  Table table;
  table.separator = separatorOf(utf8);
  const auto named = std::find_if(kSeparators.begin(), kSeparators.end(),
                                  [&](const auto& s) { return s.second == table.separator; });
  if (named == kSeparators.end()) {
    splitAtBlanks(utf8, table);
  } else {
    splitAt(named->first, utf8, table);
  }
  return table;
}

}  // namespace zanpo
