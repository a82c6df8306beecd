#pragma once
// Files and the clipboard speak GB18030 (byte-identical to GBK for every GBK
// character); everything inside the core is UTF-8.
#include <string>
#include <string_view>

namespace zanpo {

// Bytes that are not valid GB18030 become U+FFFD.
std::string gb18030ToUtf8(std::string_view gb);
// Every Unicode character has a GB18030 form, so this loses nothing for valid
// UTF-8; invalid UTF-8 sequences become '?'.
std::string utf8ToGb18030(std::string_view utf8);

// Length of the GBK/GB18030 character that starts at bytes[pos]: 1, 2 or 4
// (never past the end of bytes). Used to walk byte positions without ever
// splitting a double-byte character.
std::size_t gbCharLength(std::string_view bytes, std::size_t pos);

}  // namespace zanpo
