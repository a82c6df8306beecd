#pragma once
// Walking UTF-8 text one whole character at a time. A byte that does not
// start a well-formed sequence stands alone, so walking never stalls on bad
// input and never swallows the first byte of a good character after it.
#include <cstddef>
#include <string>
#include <string_view>

namespace zanpo {

struct Utf8Char {
  char32_t code;     // the scalar value, or the lone byte's value when malformed
  std::size_t size;  // 1 .. 4 bytes
};

inline Utf8Char utf8CharAt(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1};
  std::size_t size = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, code = lead & 0x07;
  } else {
    return {lead, 1};
  }
  if (pos + size > text.size()) return {lead, 1};
  for (std::size_t i = 1; i < size; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return {lead, 1};
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed too.
  const bool overlong = (size == 3 && code < 0x800) || (size == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return {lead, 1};
  return {code, size};
}

// The UTF-8 form of a scalar value in the Basic Multilingual Plane.
inline void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

inline bool isMalformed(const Utf8Char& c) { return c.size == 1 && c.code >= 0x80; }

// Every byte that is not part of a well-formed character becomes U+FFFD, so
// that deleting text can never join stray bytes into a new character.
inline std::string wellFormedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;  // text before this is in out already
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const Utf8Char c = utf8CharAt(text, pos);
    if (isMalformed(c)) {
      out.append(text, copied, pos - copied);
      appendUtf8(out, 0xFFFD);
      copied = pos + 1;
    }
    pos += c.size;
  }
  out.append(text, copied);
  return out;
}

}  // namespace zanpo
