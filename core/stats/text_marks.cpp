#include "core/stats/text_marks.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstring>
#include <stdexcept>

#include "core/stats/character_conversion.h"
#include "core/stats/expansion_table.h"
#include "core/stats/nibble_boxes.h"
#include "core/stats/statistics_families.h"
#include "core/text/utf8_char.h"

namespace zanpo::stats {
namespace {

constexpr std::size_t kPlaneSize = 0x10000;
using CharSet = std::bitset<kPlaneSize>;

// The characters of the names in a table cell, without the spaces between them.
void addChars(CharSet& set, std::string_view names) {
  for (std::size_t pos = 0; pos < names.size();) {
    const Utf8Char c = utf8CharAt(names, pos);
    if (c.code != ' ') set.set(c.code);
    pos += c.size;
  }
}

// Characters that are, or convert to, a character of some name or Number.
const CharSet& nameCharacters() {
  static const CharSet set = [] {
    CharSet direct;
    addChars(direct, "0123456789");
    for (const auto& family : statisticsFamilies()) {
      addChars(direct, family.members);
      addChars(direct, family.removedFirst);
      addChars(direct, family.countedFirst);
    }
    for (auto name : expansionNames()) addChars(direct, name);
    CharSet converted;
    for (char32_t c = 0; c < kPlaneSize; ++c) {
      const char32_t simplified = simplifiedChar(c);
      if (direct.test(simplified) || direct.test(halfWidthChar(simplified))) converted.set(c);
    }
    return converted;
  }();
  return set;
}

// One character after the other. Marks the block of 64 bytes at `start`
// from where the last character of the blocks before it ended; `spill` and
// `nameSpill` carry the bytes of the last character that lie in the next
// block (its continuation bytes, and those of a name character).
template <bool kFindBrackets>
bool markCharByChar(std::string_view text, std::size_t start, std::uint64_t& spill, std::uint64_t& nameSpill,
                    TextMarks& marks) {
  const CharSet& names = nameCharacters();
  // The block before may have been read 64 bytes at a time, which leaves
  // the continuation bytes here to check.
  for (std::uint64_t c = spill; c != 0; c &= c - 1) {
    const std::size_t at = start + static_cast<std::size_t>(std::countr_zero(c));
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return false;
  }
  std::uint64_t name = nameSpill, nextName = 0;
  const std::size_t end = std::min(start + 64, text.size());
  std::size_t pos = start + static_cast<std::size_t>(std::bit_width(spill));
  while (pos < end) {
    const Utf8Char c = utf8CharAt(text, pos);
    if (isMalformed(c)) return false;
    if (c.code < kPlaneSize && names[c.code]) {
      for (std::size_t i = pos - start; i < pos - start + c.size; ++i) {
        if (i < 64) {
          name |= std::uint64_t{1} << i;
        } else {
          nextName |= std::uint64_t{1} << (i - 64);
        }
      }
    }
    if constexpr (kFindBrackets) {
      if (const int kind = bracketKind(c.code); kind >= 0) {
        marks.brackets.push_back({static_cast<std::uint32_t>(pos), static_cast<std::int8_t>(kind)});
      }
    }
    pos += c.size;
  }
  marks.nameBytes[start / 64] = name;
  spill = pos > start + 64 ? (std::uint64_t{1} << (pos - start - 64)) - 1 : 0;
  nameSpill = nextName;
  return true;
}

enum class BlockRead {
  kMarked,
  kMalformed,
  kOtherChars,  // lead bytes of other than three bytes: to be read one character at a time
};

#if defined(__x86_64__)

// The vector reading handles ASCII and three-byte characters, which is all
// that Chinese text is made of; the name characters and brackets are all of
// these (the tables below check it).
struct VectorTables {
  NibbleTables nameAscii, nameWide, bracketAscii, bracketWide;

  VectorTables() {
    std::vector<char32_t> asciiNames, wideNames, asciiBrackets, wideBrackets;
    const CharSet& names = nameCharacters();
    for (char32_t c = 0; c < kPlaneSize; ++c) {
      const bool isName = names[c], isBracket = bracketKind(c) >= 0;
      if (!isName && !isBracket) continue;
      if (c >= 0x80 && c < 0x800) throw std::logic_error("a name or bracket character of two bytes");
      if (isName) (c < 0x80 ? asciiNames : wideNames).push_back(c);
      if (isBracket) (c < 0x80 ? asciiBrackets : wideBrackets).push_back(c);
    }
    nameAscii = nibbleTablesOf(asciiNames);
    nameWide = nibbleTablesOf(wideNames);
    bracketAscii = nibbleTablesOf(asciiBrackets);
    bracketWide = nibbleTablesOf(wideBrackets);
  }
};

// What the vector reading finds in 32 bytes, a bit per byte.
struct HalfBlock {
  std::uint32_t nonAscii, lead3, continuation, badLead3, asciiName, wideName, asciiBracket, wideBracket;
};

__attribute__((target("avx2"))) inline __m256i byte(int b) { return _mm256_set1_epi8(static_cast<char>(b)); }

__attribute__((target("avx2"))) inline std::uint32_t bitsOf(__m256i v) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
}

// Per position, the boxes of eight that allow its nibble `n`.
__attribute__((target("avx2"))) inline __m256i boxesAllowing(
    const std::array<std::array<std::uint8_t, 16>, 4>& group, const __m256i* nibbles, std::size_t n) {
  const __m256i table = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(group[n].data())));
  return _mm256_shuffle_epi8(table, nibbles[n]);
}

// The positions whose nibbles some box of the tables allows; the nibbles
// before `kFirst` are not looked at (they are zero for the characters tested).
template <std::size_t kFirst>
  requires(kFirst == 0 || kFirst == 2)
__attribute__((target("avx2"))) inline std::uint32_t inBoxes(const NibbleTables& tables, const __m256i* nibbles) {
  __m256i any = _mm256_setzero_si256();
  for (const auto& group : tables) {
    __m256i all = _mm256_and_si256(boxesAllowing(group, nibbles, 2), boxesAllowing(group, nibbles, 3));
    if constexpr (kFirst == 0) {
      all = _mm256_and_si256(all, _mm256_and_si256(boxesAllowing(group, nibbles, 0), boxesAllowing(group, nibbles, 1)));
    }
    any = _mm256_or_si256(any, all);
  }
  return ~bitsOf(_mm256_cmpeq_epi8(any, _mm256_setzero_si256()));
}

template <bool kFindBrackets>
__attribute__((target("avx2"))) inline HalfBlock readHalfBlock(const unsigned char* p, const VectorTables& tables) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
  const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2));
  const __m256i low = _mm256_and_si256(v, byte(0x0F));
  // The nibbles of the three-byte character that would start at each byte.
  const __m256i wide[4] = {
      low,
      _mm256_and_si256(_mm256_srli_epi16(v1, 2), byte(0x0F)),
      _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(v1, 2), byte(0x0C)),
                      _mm256_and_si256(_mm256_srli_epi16(v2, 4), byte(0x03))),
      _mm256_and_si256(v2, byte(0x0F)),
  };
  // Those of an ASCII character: its two high nibbles are zero and not looked at.
  const __m256i ascii[4] = {{}, {}, _mm256_and_si256(_mm256_srli_epi16(v, 4), byte(0x0F)), low};
  HalfBlock h{};
  h.nonAscii = bitsOf(v);
  h.lead3 = bitsOf(_mm256_cmpeq_epi8(_mm256_and_si256(v, byte(0xF0)), byte(0xE0)));
  h.continuation = bitsOf(_mm256_cmpeq_epi8(_mm256_and_si256(v, byte(0xC0)), byte(0x80)));
  // Overlong forms and surrogates.
  const __m256i below0xA0 = _mm256_cmpeq_epi8(_mm256_min_epu8(v1, byte(0x9F)), v1);
  h.badLead3 = bitsOf(_mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(v, byte(0xE0)), below0xA0),
                                      _mm256_andnot_si256(below0xA0, _mm256_cmpeq_epi8(v, byte(0xED)))));
  h.asciiName = inBoxes<2>(tables.nameAscii, ascii);
  h.wideName = inBoxes<0>(tables.nameWide, wide);
  if constexpr (kFindBrackets) {
    h.asciiBracket = inBoxes<2>(tables.bracketAscii, ascii);
    h.wideBracket = inBoxes<0>(tables.bracketWide, wide);
  }
  return h;
}

// 64 bytes at `p`, with two more after them readable.
template <bool kFindBrackets>
__attribute__((target("avx2"))) BlockRead markBlockAvx2(const unsigned char* p, std::size_t start,
                                                        const VectorTables& tables, std::uint64_t& spill,
                                                        std::uint64_t& nameSpill, TextMarks& marks) {
  const HalfBlock a = readHalfBlock<kFindBrackets>(p, tables), b = readHalfBlock<kFindBrackets>(p + 32, tables);
  const auto join = [](std::uint32_t low, std::uint32_t high) { return std::uint64_t{high} << 32 | low; };
  const std::uint64_t nonAscii = join(a.nonAscii, b.nonAscii), lead3 = join(a.lead3, b.lead3),
                      continuation = join(a.continuation, b.continuation);
  if ((nonAscii & ~lead3 & ~continuation) != 0) return BlockRead::kOtherChars;
  // Every continuation byte follows a lead byte, two of them after each.
  if (continuation != (lead3 << 1 | lead3 << 2 | spill) || join(a.badLead3, b.badLead3) != 0) {
    return BlockRead::kMalformed;
  }
  spill = lead3 >> 63 | lead3 >> 62;
  const std::uint64_t wideName = join(a.wideName, b.wideName) & lead3;
  marks.nameBytes[start / 64] =
      (join(a.asciiName, b.asciiName) & ~nonAscii) | wideName | wideName << 1 | wideName << 2 | nameSpill;
  nameSpill = wideName >> 63 | wideName >> 62;
  if constexpr (kFindBrackets) {
    for (std::uint64_t brackets = (join(a.asciiBracket, b.asciiBracket) & ~nonAscii) |
                                  (join(a.wideBracket, b.wideBracket) & lead3);
         brackets != 0; brackets &= brackets - 1) {
      const auto i = static_cast<std::size_t>(std::countr_zero(brackets));
      const char32_t code =
          p[i] < 0x80 ? p[i] : (p[i] & 0x0Fu) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu);
      marks.brackets.push_back({static_cast<std::uint32_t>(start + i), static_cast<std::int8_t>(bracketKind(code))});
    }
  }
  return BlockRead::kMarked;
}

bool canReadBlocks() {
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  return hasAvx2;
}

template <bool kFindBrackets>
BlockRead readBlock(const unsigned char* p, std::size_t start, std::uint64_t& spill, std::uint64_t& nameSpill,
                    TextMarks& marks) {
  static const VectorTables tables;
  return markBlockAvx2<kFindBrackets>(p, start, tables, spill, nameSpill, marks);
}

#else

// Elsewhere every block is read one character at a time.
bool canReadBlocks() { return false; }

template <bool kFindBrackets>
BlockRead readBlock(const unsigned char*, std::size_t, std::uint64_t&, std::uint64_t&, TextMarks&) {
  return BlockRead::kOtherChars;
}

#endif

template <bool kFindBrackets>
bool markBlocks(std::string_view text, bool vectorised, TextMarks& marks) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  marks.nameBytes.resize((text.size() + 63) / 64);
  std::uint64_t spill = 0, nameSpill = 0;
  // The last bytes, with NUL bytes after them: the vector reading looks two
  // bytes past a block, and a character cut off by the end then fails like
  // one cut off by any other byte.
  unsigned char tail[64 + 32] = {};
  for (std::size_t start = 0; start < text.size(); start += 64) {
    const unsigned char* p = bytes + start;
    if (start + 64 + 2 > text.size()) {
      std::memset(tail, 0, sizeof tail);
      std::memcpy(tail, p, std::min<std::size_t>(text.size() - start, 64 + 2));
      p = tail;
    }
    const BlockRead read =
        vectorised ? readBlock<kFindBrackets>(p, start, spill, nameSpill, marks) : BlockRead::kOtherChars;
    if (read == BlockRead::kMalformed) return false;
    if (read == BlockRead::kOtherChars && !markCharByChar<kFindBrackets>(text, start, spill, nameSpill, marks)) {
      return false;
    }
  }
  return spill == 0;
}

}  // namespace

std::optional<TextMarks> markText(std::string_view text, bool findBrackets, TextReading reading) {
  const bool vectorised = reading == TextReading::kFastest && canReadBlocks();
  TextMarks marks;
  const bool wellFormed =
      findBrackets ? markBlocks<true>(text, vectorised, marks) : markBlocks<false>(text, vectorised, marks);
  if (!wellFormed) return std::nullopt;
  return marks;
}

}  // namespace zanpo::stats
