#include "core/records/record_file.h"

#include <array>
#include <cstdint>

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

RecordLines splitRecordText(std::string_view deciphered) {
  const std::string_view text = deciphered.substr(0, deciphered.find('\0'));
  RecordLines lines;
  std::size_t start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      lines.emplace_back(text.substr(start, pos - start));
      pos += 2;
      start = pos;
    } else {
      pos += gbCharLength(text, pos);
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

RecordLines readRecordFile(std::string_view fileBytes, std::string_view key) {
  return splitRecordText(recordCipher(fileBytes, key));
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
