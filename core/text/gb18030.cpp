#include "core/text/gb18030.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <stdexcept>

namespace zanpo {
namespace {

struct CloseConverter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, CloseConverter>;

Converter open(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// Opening a converter by name costs more than converting a record line, and
// record grids convert two fields a row: keep one of each per thread.
UConverter* gb18030Converter() {
  thread_local const Converter converter = open("GB18030");
  return converter.get();
}

UConverter* utf8Converter() {
  thread_local const Converter converter = open("UTF-8");
  return converter.get();
}

ConversionFault& conversionFault() {
  static ConversionFault fails;
  return fails;
}

// ICU takes lengths as int32_t; pointers and bounded chunks keep every call
// far below that, whatever the size of the whole text.
std::optional<std::string> convert(UConverter* to, UConverter* from, std::string_view in, std::size_t chunkBytes) {
  if (in.empty()) return std::string();
  if (!to || !from || (conversionFault() && conversionFault()(in.size()))) return std::nullopt;
  chunkBytes = std::max<std::size_t>(chunkBytes, 1);
  try {
    std::string out;
    out.reserve(in.size());
    // Room for what one chunk yields at most (an invalid byte becomes a
    // character of up to four bytes), so that a chunk rarely needs a second
    // round; a short text gets a short buffer.
    std::string buffer(std::min(chunkBytes, in.size()) * 4 + 16, '\0');
    std::array<UChar, 1024> pivot;
    UChar* pivotSource = pivot.data();
    UChar* pivotTarget = pivot.data();
    const char* source = in.data();
    const char* const end = in.data() + in.size();
    bool reset = true;
    for (;;) {
      const char* limit = source + std::min<std::size_t>(chunkBytes, static_cast<std::size_t>(end - source));
      const bool flush = limit == end;
      char* target = buffer.data();
      UErrorCode status = U_ZERO_ERROR;
      ucnv_convertEx(to, from, &target, buffer.data() + buffer.size(), &source, limit, pivot.data(), &pivotSource,
                     &pivotTarget, pivot.data() + pivot.size(), reset, flush, &status);
      reset = false;
      out.append(buffer.data(), static_cast<std::size_t>(target - buffer.data()));
      if (status == U_BUFFER_OVERFLOW_ERROR) continue;  // the same chunk goes on
      if (U_FAILURE(status)) return std::nullopt;
      if (flush) return out;
    }
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> gb18030ToUtf8(std::string_view gb, std::size_t chunkBytes) {
  return convert(utf8Converter(), gb18030Converter(), gb, chunkBytes);
}

std::optional<std::string> utf8ToGb18030(std::string_view utf8, std::size_t chunkBytes) {
  return convert(gb18030Converter(), utf8Converter(), utf8, chunkBytes);
}

void setConversionFaultForTesting(ConversionFault fails) { conversionFault() = std::move(fails); }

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
