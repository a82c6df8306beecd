#pragma once
// Files and the clipboard speak GB18030 (byte-identical to GBK for every GBK
// character); everything inside the core is UTF-8.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zanpo {

// Texts of any size are converted a bounded chunk at a time; this is the
// default chunk, in input bytes.
inline constexpr std::size_t kConversionChunkBytes = std::size_t{1} << 20;

// Bytes that are not valid GB18030 become U+FFFD. Nothing when the conversion
// itself failed (no converter, out of memory): a failure is never an empty or
// shortened text.
[[nodiscard]] std::optional<std::string> gb18030ToUtf8(std::string_view gb,
                                                       std::size_t chunkBytes = kConversionChunkBytes);
// Every Unicode character has a GB18030 form, so this loses nothing for valid
// UTF-8; invalid UTF-8 sequences become the GB18030 form of U+FFFD. Nothing
// when the conversion failed.
[[nodiscard]] std::optional<std::string> utf8ToGb18030(std::string_view utf8,
                                                       std::size_t chunkBytes = kConversionChunkBytes);

// Lets tests make conversions fail the way ICU reports a failure, given the
// size of the text. Pass {} to let every conversion go ahead again.
using ConversionFault = std::function<bool(std::size_t inputBytes)>;
void setConversionFaultForTesting(ConversionFault fails);

// Length of the GBK/GB18030 character that starts at bytes[pos]: 1, 2 or 4
// (never past the end of bytes). Used to walk byte positions without ever
// splitting a double-byte character.
std::size_t gbCharLength(std::string_view bytes, std::size_t pos);

}  // namespace zanpo
