#include "core/stats/piece_tally.h"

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

}  // namespace

PieceTally::PieceTally() : slots_(1024) {}

bool PieceTally::addPiecesOf(std::span<const std::string_view> parts) {
  for (const auto part : parts) {
    if (!addPiecesOfPart(part)) return false;
  }
  if (!runningPiece_.empty()) add(runningPiece_);
  runningPiece_.clear();
  return true;
}

bool PieceTally::addPiecesOfPart(std::string_view part) {
  const CharSet& names = nameCharacters();
  constexpr std::size_t kNoPiece = std::string_view::npos;
  // A piece running on from the part before continues at the start.
  std::size_t pieceStart = runningPiece_.empty() ? kNoPiece : 0;
  const auto endPiece = [&](std::size_t end) {
    if (runningPiece_.empty()) {
      add(part.substr(pieceStart, end - pieceStart));
    } else {
      runningPiece_.append(part, 0, end);
      add(runningPiece_);
      runningPiece_.clear();
    }
    pieceStart = kNoPiece;
  };
  for (std::size_t pos = 0; pos < part.size();) {
    const unsigned char lead = static_cast<unsigned char>(part[pos]);
    std::size_t size = 1;
    bool isName = false;
    if (lead < 0x80) {
      isName = lead >= '0' && lead <= '9';
    } else if (const char32_t code = threeByteCharAt(part, pos)) {
      size = 3;
      isName = names[code];
    } else {
      const Utf8Char c = utf8CharAt(part, pos);
      if (isMalformed(c)) return false;
      size = c.size;
    }
    if (isName) {
      if (pieceStart == kNoPiece) pieceStart = pos;
    } else if (pieceStart != kNoPiece) {
      endPiece(pos);
    }
    pos += size;
  }
  if (pieceStart != kNoPiece) runningPiece_.append(part, pieceStart);
  return true;
}

void PieceTally::add(std::string_view piece) {
  if (piece.size() > sizeof(std::uint64_t)) {
    ++longPieces_[std::string(piece)];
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
