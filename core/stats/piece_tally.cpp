#include "core/stats/piece_tally.h"

#include <bit>

namespace zanpo::stats {

PieceTally::PieceTally() : slots_(1024) {}

// The pieces are the runs of set bits, found a word at a time from where
// the bits change; a piece of up to eight bytes is read as one word.
void PieceTally::addPieces(std::string_view text, std::span<const std::uint64_t> nameBytes,
                           std::span<const std::string_view> parts) {
  std::string joined;  // a piece that reached the end of a part and may go on in the next
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const auto from = static_cast<std::size_t>(parts[p].data() - text.data());
    const std::size_t to = from + parts[p].size();
    const bool last = p + 1 == parts.size();
    const auto isNameByte = [&](std::size_t i) { return (nameBytes[i / 64] >> (i % 64) & 1) != 0; };
    if (!joined.empty() && !isNameByte(from)) {
      add(joined);
      joined.clear();
    }
    const auto addPiece = [&](std::size_t start, std::size_t end) {
      if ((start == from && !joined.empty()) || (end == to && !last)) [[unlikely]] {
        if (start != from) joined.clear();
        joined.append(text, start, end - start);
        if (end < to || last) {
          add(joined);
          joined.clear();
        }
        return;
      }
      const std::size_t size = end - start;
      if (size > sizeof(std::uint64_t) || start + sizeof(std::uint64_t) > text.size()) [[unlikely]] {
        return add(text.substr(start, size));
      }
      std::uint64_t key;
      std::memcpy(&key, text.data() + start, sizeof key);
      addKey(key & (~std::uint64_t{0} >> (64 - 8 * size)));
    };
    std::size_t pieceStart = 0;
    bool inPiece = false;
    std::uint64_t before = 0;  // the last bit of the word before
    for (std::size_t w = from / 64; w * 64 < to; ++w) {
      std::uint64_t bits = nameBytes[w];
      if (w == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
      if (to - w * 64 < 64) bits &= ~(~std::uint64_t{0} << (to - w * 64));
      for (std::uint64_t changes = bits ^ (bits << 1 | before); changes != 0; changes &= changes - 1) {
        const std::size_t at = w * 64 + static_cast<std::size_t>(std::countr_zero(changes));
        if (inPiece) addPiece(pieceStart, at);
        pieceStart = at;
        inPiece = !inPiece;
      }
      before = bits >> 63;
    }
    if (inPiece) addPiece(pieceStart, to);
  }
}

void PieceTally::add(std::string_view piece) {
  if (piece.size() > sizeof(std::uint64_t)) {
    ++longPieces_[std::string(piece)];
    return;
  }
  std::uint64_t key = 0;  // a piece holds no NUL byte, so zero padding is unambiguous
  std::memcpy(&key, piece.data(), piece.size());
  addKey(key);
}

void PieceTally::addKey(std::uint64_t key) {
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
