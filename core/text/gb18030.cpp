#include "core/text/gb18030.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <memory>

namespace zanpo {
namespace {

// Opening a converter by name costs more than converting a record line, and
// record grids convert two fields a row: keep one per thread.
UConverter* gb18030Converter() {
  struct Close {
    void operator()(UConverter* c) const { ucnv_close(c); }
  };
  thread_local const std::unique_ptr<UConverter, Close> converter = [] {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<UConverter, Close>(ucnv_open("GB18030", &status));
  }();
  ucnv_reset(converter.get());
  return converter.get();
}

}  // namespace

std::string gb18030ToUtf8(std::string_view gb) {
  if (gb.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString u(gb.data(), static_cast<int32_t>(gb.size()), gb18030Converter(), status);
  std::string out;
  u.toUTF8String(out);
  return out;
}

std::string utf8ToGb18030(std::string_view utf8) {
  if (utf8.empty()) return {};
  const icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UConverter* converter = gb18030Converter();
  UErrorCode status = U_ZERO_ERROR;
  const int32_t needed = u.extract(nullptr, 0, converter, status);
  std::string out(static_cast<std::size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  ucnv_reset(converter);
  u.extract(out.data(), needed, converter, status);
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
