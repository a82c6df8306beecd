#include "core/text/number_text.h"

namespace zanpo {

std::string twoDigit(int n) {
  return {static_cast<char>('0' + (n / 10) % 10), static_cast<char>('0' + n % 10)};
}

std::string listText(std::span<const int> numbers) {
  std::string out;
  for (int n : numbers) {
    if (!out.empty()) out += ' ';
    out += twoDigit(n);
  }
  return out;
}

std::string fullWidthDigits(int n) {
  const std::string ascii = std::to_string(n);
  std::string out;
  for (char c : ascii) {
    // U+FF10 + digit: EF BC 90..99 in UTF-8.
    out += "\xEF\xBC";
    out += static_cast<char>(0x90 + (c - '0'));
  }
  return out;
}

}  // namespace zanpo
