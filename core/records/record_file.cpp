#include "core/records/record_file.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/text/gb18030.h"

namespace zanpo {

std::string recordKey(std::string_view passPhrase) {
  // Without a converter no key is right; the UTF-8 bytes at least never
  // stand for the format's own key, as an empty one would.
  const std::string_view phrase = passPhrase.empty() ? kRecordPassPhrase : passPhrase;
  return utf8ToGb18030(phrase).value_or(std::string(phrase));
}

std::string recordCipher(std::string_view bytes, std::string_view key) {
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

  std::string out(bytes);
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  for (char& c : out) {
    ++a;
    b = static_cast<std::uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    c = static_cast<char>(static_cast<std::uint8_t>(c) ^ s[static_cast<std::uint8_t>(s[a] + s[b])]);
  }
  return out;
}

namespace {

// The first byte at or after pos that may need a look (a CR, or a byte of a
// double-byte character); plain ASCII is skipped eight bytes at a time.
std::size_t nextNotablePosition(const char* bytes, std::size_t pos, std::size_t size) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  while (pos + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, bytes + pos, 8);
    const std::uint64_t crBytesZeroed = word ^ (kOnes * '\r');
    const bool hasCr = ((crBytesZeroed - kOnes) & ~crBytesZeroed & kHighBits) != 0;
    if (hasCr || (word & kHighBits) != 0) break;
    pos += 8;
  }
  return pos;
}

}  // namespace

RecordLines::RecordLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

void RecordLines::push_back(std::string_view line) {
  text_.append(line);
  spans_.push_back({text_.size() - line.size(), line.size()});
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
  const char* bytes = text.data();
  const std::size_t size = text.size();
  // A draw takes 43 bytes and its CR LF.
  lines.spans_.reserve(size / 45 + 1);
  std::size_t start = 0;
  std::size_t pos = 0;
  while ((pos = nextNotablePosition(bytes, pos, size)) < size) {
    if (static_cast<unsigned char>(bytes[pos]) >= 0x81) {
      pos += gbCharLength(text, pos);
    } else if (bytes[pos] == '\r' && pos + 1 < size && bytes[pos + 1] == '\n') {
      lines.spans_.push_back({start, pos - start});
      pos += 2;
      start = pos;
    } else {
      ++pos;
    }
  }
  if (start < size) lines.spans_.push_back({start, size - start});
  return lines;
}

RecordLines splitRecordText(std::string_view deciphered) {
  return RecordLines::fromText(std::string(deciphered.substr(0, deciphered.find('\0'))));
}

RecordLines readRecordFile(std::string_view fileBytes, std::string_view key) {
  return RecordLines::fromText(recordCipher(fileBytes, key));
}

bool looksLikeRecordLines(std::string_view deciphered) {
  const std::string_view text = deciphered.substr(0, deciphered.find('\0'));
  const std::string_view first = text.substr(0, text.find("\r\n"));
  const auto digitsAt = [&](std::size_t from, std::size_t count) {
    if (first.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i)
      if (first[i] < '0' || first[i] > '9') return false;
    return true;
  };
  return digitsAt(0, 7) && digitsAt(8, 8);
}

}  // namespace zanpo
