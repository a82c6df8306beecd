#include "core/stats/character_conversion.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/stats/opencc_ts_characters.h"
#include "core/text/utf8_char.h"
#include "core/text/gb18030.h"

namespace zanpo::stats {
namespace {

// Replacements through which names written in traditional characters still
// count. Most are in OpenCC's table already; the rest are variants it lacks.
struct RequiredPair {
  std::string_view traditional;  // one or more characters with the same simplified form
  std::string_view simplified;
};
constexpr RequiredPair kRequiredPairs[] = {
    {"鼡", "鼠"}, {"乕", "虎"}, {"兎", "兔"}, {"竜龍", "龙"},     {"馬", "马"},   {"雞鳮鶏鷄", "鸡"},
    {"豬", "猪"}, {"紅", "红"}, {"藍", "蓝"}, {"綠緑", "绿"},     {"単單", "单"}, {"雙", "双"},
    {"亣", "大"}, {"閤", "合"}, {"頭", "头"}, {"馀餘", "余"},
};

// The GBK full-width row A3A1 .. A3FE becomes ASCII 0x21 .. 0x7E in order;
// a few more single characters have a half-width form of their own.
constexpr std::uint16_t kFullWidthRowFirst = 0xA3A1;
constexpr std::uint16_t kFullWidthRowLast = 0xA3FE;
struct HalfWidthSingle {
  std::uint16_t gbk;
  char ascii;
};
constexpr HalfWidthSingle kHalfWidthSingles[] = {
    {0xA1A1, ' '},  // ideographic space
    {0xA1AB, '~'},  // ～
    {0xA1EE, '*'},  // ☆
    {0xA1EF, '*'},  // ★
};

constexpr std::size_t kPlaneSize = 0x10000;
using CharMap = std::vector<char16_t>;  // indexed by a Basic Multilingual Plane value

CharMap identityMap() {
  CharMap map(kPlaneSize);
  for (std::size_t c = 0; c < kPlaneSize; ++c) map[c] = static_cast<char16_t>(c);
  return map;
}

char32_t firstChar(std::string_view utf8) { return utf8CharAt(utf8, 0).code; }

char32_t charOfGbk(std::uint16_t gbk) {
  const char bytes[] = {static_cast<char>(gbk >> 8), static_cast<char>(gbk & 0xFF)};
  const auto utf8 = gb18030ToUtf8(std::string_view(bytes, 2));
  return utf8 ? firstChar(*utf8) : U'\uFFFD';  // no converter: an unassigned code
}

const CharMap& simplifiedMap() {
  static const CharMap map = [] {
    CharMap m = identityMap();
    for (std::size_t i = 0; i < kOpenccTraditional.size(); ++i) m[kOpenccTraditional[i]] = kOpenccSimplified[i];
    for (const auto& pair : kRequiredPairs) {
      const char32_t simplified = firstChar(pair.simplified);
      for (std::size_t pos = 0; pos < pair.traditional.size();) {
        const Utf8Char c = utf8CharAt(pair.traditional, pos);
        m[c.code] = static_cast<char16_t>(simplified);
        pos += c.size;
      }
    }
    return m;
  }();
  return map;
}

const CharMap& halfWidthMap() {
  static const CharMap map = [] {
    CharMap m = identityMap();
    for (std::uint16_t gbk = kFullWidthRowFirst; gbk <= kFullWidthRowLast; ++gbk) {
      m[charOfGbk(gbk)] = static_cast<char16_t>(0x21 + (gbk - kFullWidthRowFirst));
    }
    for (const auto& single : kHalfWidthSingles) m[charOfGbk(single.gbk)] = static_cast<char16_t>(single.ascii);
    return m;
  }();
  return map;
}

char32_t mapChar(const CharMap& map, char32_t c) { return c < kPlaneSize ? map[c] : c; }

std::string mapText(const CharMap& map, std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = utf8CharAt(text, pos);
    const char32_t mapped = c.size > 1 || c.code < 0x80 ? mapChar(map, c.code) : c.code;
    if (mapped == c.code) {
      out.append(text, pos, c.size);
    } else {
      appendUtf8(out, mapped);
    }
    pos += c.size;
  }
  return out;
}

}  // namespace

char32_t simplifiedChar(char32_t c) { return mapChar(simplifiedMap(), c); }
char32_t halfWidthChar(char32_t c) { return mapChar(halfWidthMap(), c); }

std::string toSimplified(std::string_view text) { return mapText(simplifiedMap(), text); }
std::string toHalfWidth(std::string_view text) { return mapText(halfWidthMap(), text); }

}  // namespace zanpo::stats
