#include "core/records/record_file.h"

#include <array>
#include <cstdint>
#include <utility>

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

std::string recordCipher(std::string bytes, std::string_view key) {
  // An empty key has no key schedule; it stands for the format's own.
  const std::string defaultKey = key.empty() ? recordKey() : std::string();
  if (key.empty()) key = defaultKey;

  std::array<std::uint8_t, 256> s;
  for (int i = 0; i < 256; ++i) s[i] = static_cast<std::uint8_t>(i);
  std::uint8_t j = 0;
  for (std::size_t i = 0; i < 256; ++i) {
    j = static_cast<std::uint8_t>(j + s[i] + static_cast<std::uint8_t>(key[i % key.size()]));
    std::swap(s[i], s[j]);
  }
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  for (char& c : bytes) {
    ++a;
    b = static_cast<std::uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    c = static_cast<char>(static_cast<std::uint8_t>(c) ^ s[static_cast<std::uint8_t>(s[a] + s[b])]);
  }
  return bytes;
}

namespace {

// The shortest record line, without its CR LF.
constexpr std::size_t kShortestLine = 43;

// Calls onLine with every line of the text as RecordLines::fromText splits
// it, up to the end of the text.
template <typename OnLine>
void forEachLine(std::string_view text, OnLine&& onLine) {
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      onLine(text.substr(start, pos - start));
      start = pos += 2;
    } else {
      pos += gbCharLength(text, pos);
    }
  }
  if (start < text.size()) onLine(text.substr(start));
}

}  // namespace

RecordLines::RecordLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

void RecordLines::push_back(std::string_view line) {
  if (starts_.empty()) starts_.push_back(0);
  text_.append(line).append(kLineEnd);
  starts_.push_back(text_.size());
}

bool operator==(const RecordLines& a, const RecordLines& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

RecordLines RecordLines::fromText(std::string deciphered) {
  RecordLines lines;
  const std::size_t zero = deciphered.find('\0');
  if (zero != std::string::npos) deciphered.resize(zero);
  lines.text_ = std::move(deciphered);
  const std::string_view text = lines.text_;
  lines.starts_.push_back(0);
  forEachLine(text, [&](std::string_view line) {
    lines.starts_.push_back(static_cast<std::size_t>(line.data() - text.data()) + line.size() + kLineEnd.size());
  });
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

HistoryFault firstFault(std::string_view deciphered, std::string_view latestDate) {
  // Looked at where it lies: an answer as long as the history is not copied
  // only to be checked. The zero byte that ends a read text is itself a
  // fault here, wherever it stands.
  if (deciphered.empty()) return {HistoryFault::Kind::Empty};
  HistoryFault fault;
  std::size_t number = 0;
  forEachLine(deciphered, [&](std::string_view line) {
    ++number;
    if (!fault.none()) return;
    if (!isRecordLine(line) || line.find('\0') != std::string_view::npos)
      fault = {HistoryFault::Kind::NotARecordLine, number};
    else if (const std::string_view date = DrawRecord(line).drawDate(); date > latestDate)
      fault = {HistoryFault::Kind::DatedAhead, number, std::string(date)};
  });
  return fault;
}

}  // namespace zanpo
