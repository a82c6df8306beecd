// Any bytes as a memo file: the conversion never fails on them, gives the
// same text however it is cut into chunks, and whenever encoding the text
// would not give the same bytes back, the text holds a U+FFFD, which is what
// the memo checks before it decides to keep the original file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/text/gb18030.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 16;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto text = zanpo::gb18030ToUtf8(bytes);
  if (!text) std::abort();
  if (zanpo::gb18030ToUtf8(bytes, chunk) != text) std::abort();
  const auto back = zanpo::utf8ToGb18030(*text);
  if (!back || zanpo::utf8ToGb18030(*text, chunk) != back) std::abort();
  if (*back != bytes && text->find("\xEF\xBF\xBD") == std::string::npos) std::abort();
  // Whatever came out is text that goes through unchanged.
  if (zanpo::gb18030ToUtf8(*back) != text) std::abort();
  return 0;
}
