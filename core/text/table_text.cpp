#include "core/text/table_text.h"

#include <algorithm>
#include <array>

#include "core/text/utf8_char.h"
#include "core/text/csv.h"
#include "core/text/gb18030.h"

namespace zanpo {
namespace {

bool isUtf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    const Utf8Char c = utf8CharAt(bytes, pos);
    if (isMalformed(c)) return false;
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

constexpr std::size_t kLinesLookedAt = 20;

constexpr std::array<std::pair<char, FieldSeparator>, 3> kSeparators = {
    {{'\t', FieldSeparator::Tab}, {';', FieldSeparator::Semicolon}, {',', FieldSeparator::Comma}}};

// The quote that closes the quoted field opening at `open`, doubled quotes
// passed over; npos when none does.
std::size_t closingQuote(std::string_view text, std::size_t open) {
  for (std::size_t i = text.find('"', open + 1); i != std::string_view::npos; i = text.find('"', i + 2))
    if (i + 1 == text.size() || text[i + 1] != '"') return i;
  return std::string_view::npos;
}

// A quoted field's text, its doubled quotes made single.
std::string unquoted(std::string_view quoted) {
  std::string text;
  text.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    text += quoted[i];
    if (quoted[i] == '"') ++i;
  }
  return text;
}

// How many of the first lines that are not blank hold each separator
// outside quotes; the line breaks a quoted field holds end no line.
FieldSeparator separatorOf(std::string_view text) {
  std::array<std::size_t, kSeparators.size()> linesWith{};
  std::array<bool, kSeparators.size()> seen{};
  std::size_t lines = 0;
  bool blank = true;
  // Once a quote has been found that nothing closes, no later one is looked
  // for either: each look would run to the end of the text.
  bool quotesClose = true;
  const auto endLine = [&] {
    if (!blank) {
      ++lines;
      for (std::size_t s = 0; s < kSeparators.size(); ++s) linesWith[s] += seen[s];
    }
    seen = {};
    blank = true;
  };
  for (std::size_t i = 0; i < text.size() && lines < kLinesLookedAt; ++i) {
    const char c = text[i];
    if (c == '\n') {
      endLine();
      continue;
    }
    for (std::size_t s = 0; s < kSeparators.size(); ++s) seen[s] = seen[s] || c == kSeparators[s].first;
    if (const std::size_t blankSize = blankAt(text, i)) {
      i += blankSize - 1;
      continue;
    }
    blank = false;
    if (c != '"' || !quotesClose) continue;
    const std::size_t close = closingQuote(text, i);
    quotesClose = close != std::string_view::npos;
    if (quotesClose) i = close;
  }
  if (lines < kLinesLookedAt) endLine();
  for (std::size_t s = 0; s < kSeparators.size(); ++s)
    if (lines > 0 && 2 * linesWith[s] >= lines) return kSeparators[s].second;
  return FieldSeparator::Blanks;
}

// One more field of the row, trimmed; kept while the row has room.
void addField(TableRow& row, std::size_t& count, std::string field) {
  ++count;
  const std::string_view kept = trimmed(field);
  if (!kept.empty()) row.filled = count;
  if (row.fields.size() == kFieldsKept) return;
  const auto from = static_cast<std::size_t>(kept.data() - field.data());
  field.erase(from + kept.size());
  field.erase(0, from);
  row.fields.push_back(std::move(field));
}

}  // namespace

std::optional<std::string> tableTextAsUtf8(std::string bytes) {
  if (bytes.find('\0') != std::string::npos) return std::nullopt;
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.erase(0, kUtf8ByteOrderMark.size());
  if (isUtf8(bytes)) return bytes;
  return gb18030ToUtf8(bytes);
}

std::string_view trimmed(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size() && blankAt(text, from) != 0) from += blankAt(text, from);
  std::size_t to = text.size();
  while (to > from && blankBefore(text, to) != 0) to -= blankBefore(text, to);
  return text.substr(from, to - from);
}

std::string_view nextBlankFree(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && blankAt(text, pos) != 0) pos += blankAt(text, pos);
  const std::size_t from = pos;
  while (pos < text.size() && blankAt(text, pos) == 0) pos += std::max<std::size_t>(1, utf8CharAt(text, pos).size);
  return text.substr(from, pos - from);
}

TableRows::TableRows(std::string_view utf8) : text_(utf8), separator_(separatorOf(utf8)) {}

std::optional<TableRow> TableRows::next() {
  while (pos_ < text_.size()) {
    TableRow row = separator_ == FieldSeparator::Blanks ? blankSeparatedRow() : separatedRow();
    if (row.filled > 0) return row;
  }
  return std::nullopt;
}

TableRow TableRows::blankSeparatedRow() {
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  const std::string_view line = text_.substr(pos_, end - pos_);
  pos_ = end + 1;
  TableRow row;
  row.line = row.lastLine = line_++;
  std::size_t count = 0;
  for (std::size_t at = 0; at < line.size();)
    if (const std::string_view field = nextBlankFree(line, at); !field.empty()) addField(row, count, std::string(field));
  return row;
}

TableRow TableRows::separatedRow() {
  const char separator =
      std::find_if(kSeparators.begin(), kSeparators.end(), [&](const auto& s) { return s.second == separator_; })->first;
  const char rowEnds[] = {separator, '\n'};
  TableRow row;
  row.line = line_;
  std::size_t count = 0;
  for (;;) {
    // Blanks, a quoted part perhaps, and what stands after it up to the
    // separator or the line's end.
    while (pos_ < text_.size() && text_[pos_] != separator && text_[pos_] != '\n' && blankAt(text_, pos_) != 0)
      pos_ += blankAt(text_, pos_);
    std::string field;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      const std::size_t close = closingQuote(text_, pos_);
      if (close == std::string_view::npos) {
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        addField(row, count, std::string(text_.substr(pos_, end - pos_)));
        pos_ = end + 1;
        row.strayQuote = row.lastLine = line_++;
        return row;
      }
      const std::string_view quoted = text_.substr(pos_ + 1, close - pos_ - 1);
      field = unquoted(quoted);
      const auto breaks = static_cast<int>(std::count(quoted.begin(), quoted.end(), '\n'));
      if (breaks > 0 && row.quoteOpens == 0) {
        row.quoteOpens = line_;
        row.quoteCloses = line_ + breaks;
      }
      line_ += breaks;
      pos_ = close + 1;
    }
    const std::size_t end = std::min(text_.find_first_of(std::string_view(rowEnds, 2), pos_), text_.size());
    field.append(text_.substr(pos_, end - pos_));
    addField(row, count, std::move(field));
    pos_ = end + 1;
    if (end == text_.size() || text_[end] == '\n') {
      row.lastLine = line_++;
      return row;
    }
  }
}

}  // namespace zanpo
