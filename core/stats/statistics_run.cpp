#include "core/stats/statistics_run.h"

#include <bitset>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/stats/base_text.h"
#include "core/stats/character_conversion.h"
#include "core/stats/expansion_table.h"
#include "core/stats/family_section.h"
#include "core/stats/utf8_char.h"

// Why the run may count piece by piece: every name and Number is made of
// "name characters" (digits and the characters of the names), and a character
// that is no name character, even after conversion, can never be part of a
// match. Deleting a name or putting Numbers (bordered by spaces) in its place
// never moves text across such a character either. So the base text falls
// apart at those characters into pieces that every family counts on their
// own, and the counts of the whole text are the sums over its pieces. Pasted
// tips repeat the same few pieces ("06", "红双", "马") over and over, so each
// distinct piece is counted once and weighted by how often it occurs.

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

// How often each distinct piece occurs. Almost every piece is at most eight
// bytes ("06", "马", "红单", "3余0"); those are kept as one packed word in an
// open-addressing table, which keeps the scan cheap.
class PieceTally {
 public:
  PieceTally() : slots_(1024) {}

  void add(std::string_view piece) {
    if (piece.size() > sizeof(std::uint64_t)) {
      ++longPieces_[piece];
      return;
    }
    std::uint64_t key = 0;  // a piece holds no NUL byte, so zero padding is unambiguous
    std::memcpy(&key, piece.data(), piece.size());
    for (std::size_t i = slotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].key == key) {
        ++slots_[i].times;
        return;
      }
      if (slots_[i].key == 0) {
        slots_[i] = {key, 1};
        if (++used_ * 2 > slots_.size()) grow();
        return;
      }
    }
  }

  template <typename Visit>
  void forEach(Visit visit) const {
    for (const auto& slot : slots_) {
      if (slot.key == 0) continue;
      char bytes[sizeof(std::uint64_t)];
      std::memcpy(bytes, &slot.key, sizeof bytes);
      std::size_t size = sizeof bytes;
      while (bytes[size - 1] == 0) --size;
      visit(std::string_view(bytes, size), slot.times);
    }
    for (const auto& [piece, times] : longPieces_) visit(piece, times);
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    int times = 0;
  };

  std::size_t slotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const auto& slot : old) {
      if (slot.key == 0) continue;
      std::size_t i = slotOf(slot.key);
      while (slots_[i].key != 0) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  std::unordered_map<std::string_view, int> longPieces_;
};

// The characters of a text other than ASCII ones (digits, spaces).
std::u32string wideCharsOf(std::string_view text) {
  std::u32string chars;
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = utf8CharAt(text, pos);
    if (c.code >= 0x80) chars += c.code;
    pos += c.size;
  }
  return chars;
}

// Every member name of a name family holds a character that is no digit,
// and counting only ever deletes from a piece; so a piece without any such
// character of the family counts nothing for it. This spares the work for
// the many pieces that are plain digits.
bool mayCount(std::size_t family, std::u32string_view pieceChars) {
  static const std::vector<std::u32string> memberChars = [] {
    std::vector<std::u32string> out;
    for (const auto& f : statisticsFamilies()) out.push_back(wideCharsOf(f.members));
    return out;
  }();
  if (statisticsFamilies()[family].expandsNames) return true;
  return pieceChars.find_first_of(memberChars[family]) != std::u32string_view::npos;
}

// The length of the character at pos, whether it is a name character, and
// whether the bytes there are no well-formed character at all. Every name
// character is an ASCII digit or has three bytes in UTF-8, so those take the
// short road.
struct Step {
  std::size_t size;
  bool isName;
  bool malformed;
};

Step stepAt(std::string_view text, std::size_t pos, const CharSet& names) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {1, lead >= '0' && lead <= '9', false};
  if (lead >= 0xE0 && lead < 0xF0 && pos + 2 < text.size()) {
    const unsigned char b1 = byte(pos + 1), b2 = byte(pos + 2);
    const std::size_t code = (lead & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F);
    const bool wellFormed = (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && code >= 0x800 &&
                            (code < 0xD800 || code > 0xDFFF);
    if (wellFormed) return {3, names.test(code), false};
  }
  const Utf8Char c = utf8CharAt(text, pos);
  return {c.size, false, isMalformed(c)};
}

// Nothing when the text holds bytes that are no well-formed UTF-8: deleting a
// name between stray bytes could join them into a character, so such text is
// only counted once they have been replaced.
std::optional<PieceTally> tallyPieces(std::string_view text) {
  const CharSet& names = nameCharacters();
  PieceTally tally;
  for (std::size_t pos = 0; pos < text.size();) {
    Step step = stepAt(text, pos, names);
    if (step.malformed) return std::nullopt;
    if (!step.isName) {
      pos += step.size;
      continue;
    }
    const std::size_t start = pos;
    do {
      pos += step.size;
    } while (pos < text.size() && (step = stepAt(text, pos, names)).isName);
    tally.add(text.substr(start, pos - start));
  }
  return tally;
}

}  // namespace

std::string runStatistics(std::string_view input, bool removeBrackets) {
  // The line breaks that the base text adds never belong to a piece, so a
  // well-formed input without the filter is scanned as it is, not copied.
  std::optional<PieceTally> pieces;
  if (!removeBrackets) pieces = tallyPieces(input);
  std::string base;
  if (!pieces) {
    base = formBaseText(input, removeBrackets);
    pieces = tallyPieces(base);
  }
  const auto families = statisticsFamilies();
  std::vector<std::vector<int>> totals;
  for (const auto& family : families) totals.emplace_back(memberTokens(family).size(), 0);

  pieces->forEach([&](std::string_view piece, int times) {
    const ConvertedText converted = convertText(piece);
    const std::u32string pieceChars = wideCharsOf(converted.simplified);
    for (std::size_t f = 0; f < families.size(); ++f) {
      if (!mayCount(f, pieceChars)) continue;
      const std::vector<int> counts = countFamily(families[f], converted);
      for (std::size_t i = 0; i < counts.size(); ++i) totals[f][i] += counts[i] * times;
    }
  });

  std::string report;
  for (std::size_t f = 0; f < families.size(); ++f) report += sectionText(families[f], totals[f]);
  return report;
}

}  // namespace zanpo::stats
