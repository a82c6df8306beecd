#include "core/records/record_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/numbers/elements.h"
#include "core/records/draw_record.h"
#include "core/numbers/zodiac.h"
#include "core/text/gb18030.h"

namespace zanpo {

std::string recordKey(std::string_view passPhrase) {
  // Without a converter no key is right; the UTF-8 bytes at least never
  // stand for the format's own key, as an empty one would.
  const std::string_view phrase = passPhrase.empty() ? kRecordPassPhrase : passPhrase;
  return utf8ToGb18030(phrase).value_or(std::string(phrase));
}

RecordCipher::RecordCipher(std::string_view key) {
  // An empty key has no key schedule; it stands for the format's own.
  const std::string defaultKey = key.empty() ? recordKey() : std::string();
  if (key.empty()) key = defaultKey;

  for (int i = 0; i < 256; ++i) s_[i] = static_cast<std::uint8_t>(i);
  std::uint8_t j = 0;
  for (std::size_t i = 0; i < 256; ++i) {
    j = static_cast<std::uint8_t>(j + s_[i] + static_cast<std::uint8_t>(key[i % key.size()]));
    std::swap(s_[i], s_[j]);
  }
}

void RecordCipher::apply(char* bytes, std::size_t size) {
  // A copy of the state that the bytes written cannot alias: kept in
  // registers and cache lines of its own, the loop runs as fast as over the
  // state of a single call.
  std::array<std::uint8_t, 256> s = s_;
  std::uint8_t a = a_;
  std::uint8_t b = b_;
  for (char* c = bytes; c != bytes + size; ++c) {
    ++a;
    b = static_cast<std::uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    *c = static_cast<char>(static_cast<std::uint8_t>(*c) ^ s[static_cast<std::uint8_t>(s[a] + s[b])]);
  }
  s_ = s;
  a_ = a;
  b_ = b;
}

std::string recordCipher(std::string bytes, std::string_view key) {
  RecordCipher(key).apply(bytes.data(), bytes.size());
  return bytes;
}

namespace {

// The shortest record line, without its CR LF.
constexpr std::size_t kShortestLine = 43;

// One bit for each byte of the eight at `bytes` that may need a look (a CR,
// or a byte of a double-byte character): the top bit of that byte, the
// first byte in the lowest one. A byte just above a CR may be marked too; a
// look at it finds it plain.
std::uint64_t notableBytes(const char* bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  const std::uint64_t crBytesZeroed = word ^ (kOnes * '\r');
  return ((crBytesZeroed - kOnes) & ~crBytesZeroed & kHighBits) | (word & kHighBits);
}

// The bits of notableBytes for the bytes from `offset` on (0..8 and beyond).
std::uint64_t fromByte(std::size_t offset) { return offset >= 8 ? 0 : ~std::uint64_t(0) << (8 * offset); }

// Calls onLine with every line of the text as RecordLines::fromText splits
// it, up to the end of the text. A word of eight bytes at a time, each of
// its notable bytes in turn: a record line has three (a CR and two
// characters' lead bytes), each found without a look at the bytes between.
template <typename OnLine>
void forEachLine(std::string_view text, OnLine&& onLine) {
  const char* bytes = text.data();
  const std::size_t size = text.size();
  std::size_t start = 0;
  // Where the next character starts: the bytes before it are taken.
  std::size_t pos = 0;
  // Takes the character at `at`, or the line end there; returns where the
  // next one starts.
  const auto take = [&](std::size_t at) {
    if (static_cast<unsigned char>(bytes[at]) >= 0x81) return at + gbCharLength(text, at);
    if (bytes[at] == '\r' && at + 1 < size && bytes[at + 1] == '\n') {
      onLine(text.substr(start, at - start));
      start = at + 2;
      return start;
    }
    return at + 1;
  };
  std::size_t word = 0;
  for (; word + 8 <= size; word += 8) {
    std::uint64_t notable = notableBytes(bytes + word) & fromByte(pos - std::min(pos, word));
    while (notable != 0) {
      pos = take(word + static_cast<std::size_t>(std::countr_zero(notable)) / 8);
      notable &= fromByte(pos - word);
    }
  }
  for (pos = std::max(pos, word); pos < size;) pos = take(pos);
  if (start < size) onLine(text.substr(start));
}

}  // namespace

RecordLines::RecordLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

void RecordLines::leaveTable() {
  if (tableAt_ == kNoTable) return;
  starts_.reserve(tableLines_ + 2);
  for (std::size_t i = 0; i <= tableLines_; ++i) starts_.push_back(start(i));
  std::get<RecordBytes>(text_).resize(tableAt_);
  tableAt_ = kNoTable;
}

void RecordLines::push_back(std::string_view line) {
  leaveTable();
  if (starts_.empty()) starts_.push_back(0);
  std::visit(
      [&](auto& text) {
        text.append(line).append(kLineEnd);
        starts_.push_back(text.size());
      },
      text_);
}

bool operator==(const RecordLines& a, const RecordLines& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

RecordLines RecordLines::fromText(std::string deciphered) { return fromTextIn(std::move(deciphered)); }

namespace {

// A draw takes 43 bytes and its CR LF, so this is the room for the line
// positions of a record file, without a pass to count its lines.
std::size_t mostRecordLines(std::size_t textSize) { return textSize / (kShortestLine + 2) + 1; }

}  // namespace

std::size_t RecordLines::roomFor(std::size_t textSize) {
  return textSize + (mostRecordLines(textSize) + 1) * sizeof(TablePosition);
}

RecordLines RecordLines::fromText(RecordBytes deciphered) {
  const std::size_t zero = deciphered.find('\0');
  if (zero != RecordBytes::npos) deciphered.resize(zero);
  const std::size_t textSize = deciphered.size();
  const std::size_t mostLines = mostRecordLines(textSize);
  // The table's positions go up to two bytes past the text.
  if (textSize + kLineEnd.size() <= std::numeric_limits<TablePosition>::max()) {
    deciphered.resize(roomFor(textSize));
    char* table = deciphered.data() + textSize;
    const std::string_view text(deciphered.data(), textSize);
    std::size_t lineCount = 0;
    const auto put = [&](std::size_t at) {
      const auto position = static_cast<TablePosition>(at);
      std::memcpy(table + lineCount * sizeof position, &position, sizeof position);
    };
    put(0);
    forEachLine(text, [&](std::string_view line) {
      if (++lineCount <= mostLines)
        put(static_cast<std::size_t>(line.data() - text.data()) + line.size() + kLineEnd.size());
    });
    if (lineCount <= mostLines) {
      deciphered.resize(textSize + (lineCount + 1) * sizeof(TablePosition));
      RecordLines lines;
      lines.text_ = std::move(deciphered);
      lines.tableAt_ = textSize;
      lines.tableLines_ = lineCount;
      return lines;
    }
    // Shorter lines than any record file has: their positions get a list
    // of their own.
    deciphered.resize(textSize);
  }
  return fromTextIn(std::move(deciphered));
}

template <typename Text>
RecordLines RecordLines::fromTextIn(Text deciphered) {
  RecordLines lines;
  const std::size_t zero = deciphered.find('\0');
  if (zero != Text::npos) deciphered.resize(zero);
  lines.text_ = std::move(deciphered);
  const Text& held = std::get<Text>(lines.text_);
  const std::string_view text(held.data(), held.size());
  // Room for a record file's lines; any other text gives back what it left
  // unused or what growing the list added.
  auto& starts = lines.starts_;
  starts.reserve(mostRecordLines(text.size()) + 1);
  starts.push_back(0);
  forEachLine(text, [&](std::string_view line) {
    starts.push_back(static_cast<std::size_t>(line.data() - text.data()) + line.size() + kLineEnd.size());
  });
  if (starts.capacity() - starts.size() > starts.size() / 8) starts.shrink_to_fit();
  return lines;
}

RecordLines readRecordFile(std::string fileBytes, std::string_view key) {
  return RecordLines::fromText(recordCipher(std::move(fileBytes), key));
}

namespace {

bool digitsAt(std::string_view line, std::size_t from, std::size_t count) {
  if (line.size() < from + count) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (line[i] < '0' || line[i] > '9') return false;
  return true;
}

bool numberAt(std::string_view line, std::size_t from) {
  if (!digitsAt(line, from, 2)) return false;
  const int value = (line[from] - '0') * 10 + (line[from + 1] - '0');
  return value >= 1 && value <= 49;
}

// The GB18030 bytes of each name: what a record line stores.
template <typename Names>
std::vector<std::string> storedForms(const Names& utf8Names) {
  std::vector<std::string> forms;
  for (std::string_view name : utf8Names) forms.push_back(*utf8ToGb18030(name));
  return forms;
}

bool isOneOf(std::string_view bytes, const std::vector<std::string>& forms) {
  for (const std::string& form : forms)
    if (bytes == form) return true;
  return false;
}

constexpr std::array<std::size_t, 7> kNumberPlaces = {17, 20, 23, 26, 29, 32, 35};  // 0-based

}  // namespace

bool isRecordLine(std::string_view line) {
  if (line.size() < kShortestLine || !digitsAt(line, 0, 7) || !digitsAt(line, 8, 8)) return false;
  for (std::size_t place : kNumberPlaces)
    if (!numberAt(line, place)) return false;
  static const std::vector<std::string> animals = storedForms(kTraditionalAnimals);
  static const std::vector<std::string> elements = storedForms(kElements);
  return isOneOf(line.substr(38, 2), animals) && isOneOf(line.substr(line.size() - 2), elements);
}

bool isRecordText(std::string_view deciphered) {
  // Looked at where it lies: an answer as long as the history is not copied
  // only to be checked.
  if (deciphered.empty() || deciphered.find('\0') != std::string_view::npos) return false;
  bool allRecordLines = true;
  forEachLine(deciphered, [&](std::string_view line) { allRecordLines = allRecordLines && isRecordLine(line); });
  return allRecordLines;
}

bool endsBefore(const RecordLines& lines, const RecordLines& than) {
  if (lines.empty() || than.empty()) return false;
  const auto key = [](std::string_view line) {
    const DrawRecord draw(line);
    return std::pair(draw.drawDate(), draw.yearIssue());
  };
  return key(lines.back()) < key(than.back());
}

}  // namespace zanpo
