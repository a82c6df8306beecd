#include "core/stats/piece_tally.h"

#include <algorithm>
#include <bit>
#include <bitset>

#include "core/stats/character_conversion.h"
#include "core/stats/expansion_table.h"
#include "core/stats/statistics_families.h"
#include "core/stats/utf8_char.h"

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
// Every one of them is an ASCII digit or has three bytes in UTF-8, which the
// scan relies on.
const CharSet& nameCharacters() {
  static const CharSet set = [] {
    CharSet direct;
    addChars(direct, "0123456789");
    for (const auto& family : statisticsFamilies()) {
      addChars(direct, family.members);
      addChars(direct, family.removedFirst);
      addChars(direct, family.countedFirst);
    }
    for (const auto& e : expansionTable()) addChars(direct, e.name);
    CharSet converted;
    for (char32_t c = 0; c < kPlaneSize; ++c) {
      const char32_t simplified = simplifiedChar(c);
      if (direct.test(simplified) || direct.test(halfWidthChar(simplified))) converted.set(c);
    }
    return converted;
  }();
  return set;
}

const CharSet& bracketCharacters() {
  static const CharSet set = [] {
    CharSet brackets;
    for (char32_t c = 0; c < kPlaneSize; ++c) brackets.set(c, bracketKind(c) >= 0);
    return brackets;
  }();
  return set;
}

}  // namespace

PieceTally::PieceTally() : slots_(1024) {}

bool PieceTally::addPiecesOf(std::string_view text, std::vector<BracketChar>* brackets) {
  return brackets ? addPieces<true>(text, 1, brackets) : addPieces<false>(text, 1, nullptr);
}

// The scan reads every character of a pasted thread, so its common road
// has no branch that depends on the text: ASCII and three-byte characters
// are decoded alike, and where pieces begin and end is written down without
// a decision and counted a block at a time. Only other characters and
// brackets leave that road, and they are rare.
template <bool kFindBrackets>
bool PieceTally::addPieces(std::string_view text, int weight, std::vector<BracketChar>* brackets) {
  const CharSet& names = nameCharacters();
  const CharSet& bracketSet = bracketCharacters();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  constexpr std::size_t kBlock = 4096;
  std::size_t bounds[kBlock + 2];  // where pieces begin and end, alternately
  std::size_t boundCount = 0;
  std::size_t inPiece = 0;
  const auto countPieces = [&] {
    const std::size_t complete = boundCount & ~std::size_t{1};
    for (std::size_t i = 0; i < complete; i += 2) add(text.substr(bounds[i], bounds[i + 1] - bounds[i]), weight);
    if (boundCount > complete) bounds[0] = bounds[complete];  // the start of a piece still open
    boundCount -= complete;
  };
  for (std::size_t pos = 0; pos < size;) {
    // Reading past a character never reads past the text.
    const unsigned b0 = bytes[pos], b1 = bytes[std::min(pos + 1, size - 1)], b2 = bytes[std::min(pos + 2, size - 1)];
    const char32_t wide = (b0 & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
    const bool ascii = b0 < 0x80;
    const bool threeBytes = (pos + 2 < size) & ((b0 & 0xF0) == 0xE0) & ((b1 & 0xC0) == 0x80) & ((b2 & 0xC0) == 0x80) &
                            (wide >= 0x800) & (wide - 0xD800 >= 0x800);
    const char32_t wideMask = 0u - (b0 >> 7);  // all ones for a non-ASCII lead byte
    char32_t code = (wide & wideMask) | (b0 & ~wideMask);
    std::size_t length = 1 + 2 * (b0 >> 7);
    if (!(ascii | threeBytes)) [[unlikely]] {
      const Utf8Char c = utf8CharAt(text, pos);
      if (isMalformed(c)) return false;
      code = c.code < kPlaneSize ? c.code : 0;  // no name character lies beyond the plane
      length = c.size;
    }
    if constexpr (kFindBrackets) {
      if (bracketSet[code]) [[unlikely]] {
        brackets->push_back({static_cast<std::uint32_t>(pos), static_cast<std::int8_t>(bracketKind(code))});
      }
    }
    const std::size_t isName = names[code];
    bounds[boundCount] = pos;
    boundCount += isName ^ inPiece;
    inPiece = isName;
    pos += length;
    if (boundCount >= kBlock) [[unlikely]] countPieces();
  }
  bounds[boundCount] = size;
  boundCount += inPiece;
  countPieces();
  return true;
}

namespace {

// The name characters at the end, or at the start, of a well-formed text.
// Name characters are ASCII digits or three bytes long.
std::string_view nameSuffix(std::string_view text) {
  const CharSet& names = nameCharacters();
  std::size_t start = text.size();
  while (start > 0) {
    if (text[start - 1] >= '0' && text[start - 1] <= '9') {
      --start;
    } else if (const char32_t code = start >= 3 ? threeByteCharAt(text, start - 3) : 0; code && names[code]) {
      start -= 3;
    } else {
      break;
    }
  }
  return text.substr(start);
}

std::string_view namePrefix(std::string_view text) {
  const CharSet& names = nameCharacters();
  std::size_t end = 0;
  while (end < text.size()) {
    if (text[end] >= '0' && text[end] <= '9') {
      ++end;
    } else if (const char32_t code = threeByteCharAt(text, end); code && names[code]) {
      end += 3;
    } else {
      break;
    }
  }
  return text.substr(0, end);
}

}  // namespace

void PieceTally::keepOnly(std::string_view text, std::span<const std::string_view> parts) {
  // What was taken out begins and ends with a bracket, which is no name
  // character, so its pieces are pieces of the whole text.
  std::size_t gapStart = 0;
  for (const auto part : parts) {
    const auto partStart = static_cast<std::size_t>(part.data() - text.data());
    addPieces<false>(text.substr(gapStart, partStart - gapStart), -1, nullptr);
    gapStart = partStart + part.size();
  }
  addPieces<false>(text.substr(gapStart), -1, nullptr);

  // A piece at the end of a part and one at the start of the next are one
  // piece now; a part made of name characters alone joins on to the next.
  std::string joined;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string_view tail = joined.empty() ? nameSuffix(parts[i]) : std::string_view();
    const std::string_view head = namePrefix(parts[i + 1]);
    if ((joined.empty() && tail.empty()) || head.empty()) {
      if (!joined.empty()) add(joined, 1);
      joined.clear();
      continue;
    }
    if (joined.empty()) {
      add(tail, -1);
      joined = tail;
    }
    add(head, -1);
    joined += head;
    if (head.size() < parts[i + 1].size()) {
      add(joined, 1);
      joined.clear();
    }
  }
  if (!joined.empty()) add(joined, 1);
}

void PieceTally::add(std::string_view piece, int weight) {
  if (piece.size() <= 2) {
    const int first = piece[0] - '0';
    shortDigits_[piece.size() == 1 ? first : 10 + first * 10 + (piece[1] - '0')] += weight;
    return;
  }
  if (piece.size() > sizeof(std::uint64_t)) {
    longPieces_[std::string(piece)] += weight;
    return;
  }
  std::uint64_t key = 0;  // a piece holds no NUL byte, so zero padding is unambiguous
  std::memcpy(&key, piece.data(), piece.size());
  for (std::size_t i = slotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i].key == key) {
      slots_[i].times += weight;
      return;
    }
    if (slots_[i].key == 0) {
      slots_[i] = {key, weight};
      if (++used_ * 2 > slots_.size()) grow();
      return;
    }
  }
}

std::size_t PieceTally::slotOf(std::uint64_t key) const {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

void PieceTally::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const auto& slot : old) {
    if (slot.key == 0) continue;
    std::size_t i = slotOf(slot.key);
    while (slots_[i].key != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
  }
}

}  // namespace zanpo::stats
