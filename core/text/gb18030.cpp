#include "core/text/gb18030.h"

#include <unicode/unistr.h>

namespace zanpo {

std::string gb18030ToUtf8(std::string_view gb) {
  if (gb.empty()) return {};
  const icu::UnicodeString u(gb.data(), static_cast<int32_t>(gb.size()), "GB18030");
  std::string out;
  u.toUTF8String(out);
  return out;
}

std::string utf8ToGb18030(std::string_view utf8) {
  if (utf8.empty()) return {};
  const icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  const int32_t needed = u.extract(0, u.length(), nullptr, 0, "GB18030");
  std::string out(static_cast<std::size_t>(needed), '\0');
  u.extract(0, u.length(), out.data(), needed, "GB18030");
  return out;
}

std::size_t gbCharLength(std::string_view bytes, std::size_t pos) {
  const std::size_t left = bytes.size() - pos;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
  if (left < 2 || b(0) < 0x81 || b(0) == 0xFF) return 1;
  if (left >= 4 && b(1) >= 0x30 && b(1) <= 0x39 && b(2) >= 0x81 && b(2) <= 0xFE && b(3) >= 0x30 &&
      b(3) <= 0x39)
    return 4;
  return 2;
}

}  // namespace zanpo
