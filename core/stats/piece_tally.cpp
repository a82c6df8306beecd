#include "core/stats/piece_tally.h"

#include <algorithm>
#include <bit>

namespace zanpo::stats {

PieceTally::PieceTally() : slots_(4096) {}

// Linear probing from the key's slot; a new key takes the first empty one.
void PieceTally::addKey(std::uint64_t key, int weight) {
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

// The top bits of the product: the packed bytes of pieces differ mostly in
// their low bits, which the multiplication spreads upwards.
std::size_t PieceTally::slotOf(std::uint64_t key) const {
  constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;
  return (key * kHashFactor) >> (64 - std::countr_zero(slots_.size()));
}

void PieceTally::add(std::string_view piece, int weight) {
  if (piece.size() > sizeof(std::uint64_t)) {
    longPieces_[std::string(piece)] += weight;
    return;
  }
  std::uint64_t key = 0;  // a piece holds no NUL byte, so zero padding is unambiguous
  std::memcpy(&key, piece.data(), piece.size());
  addKey(key, weight);
}

namespace {

bool isSet(std::span<const std::uint64_t> bits, std::size_t i) { return (bits[i / 64] >> (i % 64) & 1) != 0; }

// Clears bits [from, to).
void clearBits(std::span<std::uint64_t> bits, std::size_t from, std::size_t to) {
  if (from >= to) return;
  const std::size_t first = from / 64, last = (to - 1) / 64;
  const std::uint64_t head = ~std::uint64_t{0} << (from % 64), tail = ~std::uint64_t{0} >> (63 - (to - 1) % 64);
  if (first == last) {
    bits[first] &= ~(head & tail);
    return;
  }
  bits[first] &= ~head;
  std::fill(bits.begin() + static_cast<std::ptrdiff_t>(first + 1), bits.begin() + static_cast<std::ptrdiff_t>(last), 0);
  bits[last] &= ~tail;
}

}  // namespace

void PieceTally::addPieces(std::string_view text, std::vector<std::uint64_t> nameBytes,
                           std::span<const std::string_view> parts) {
  // What lies between the parts begins and ends with a bracket, which is no
  // name character: without its marks, the runs are the pieces of the
  // parts, but for those that meet across a gap.
  std::size_t kept = 0;
  for (const std::string_view part : parts) {
    const auto from = static_cast<std::size_t>(part.data() - text.data());
    clearBits(nameBytes, kept, from);
    kept = from + part.size();
  }
  clearBits(nameBytes, kept, text.size());
  addRuns(text, nameBytes);

  // A piece at the end of a part and one at the start of the next are one
  // piece now; a part made of name characters alone joins on to the next.
  std::string joined;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const auto end = static_cast<std::size_t>(parts[i].data() - text.data()) + parts[i].size();
    const auto next = static_cast<std::size_t>(parts[i + 1].data() - text.data());
    if (!isSet(nameBytes, end - 1) || !isSet(nameBytes, next)) {
      if (!joined.empty()) add(joined, 1);
      joined.clear();
      continue;
    }
    if (joined.empty()) {
      std::size_t start = end;
      while (start > 0 && isSet(nameBytes, start - 1)) --start;
      joined = text.substr(start, end - start);
      add(joined, -1);
    }
    std::size_t headEnd = next;
    while (headEnd < text.size() && isSet(nameBytes, headEnd)) ++headEnd;
    add(text.substr(next, headEnd - next), -1);
    joined += text.substr(next, headEnd - next);
    if (headEnd < next + parts[i + 1].size()) {
      add(joined, 1);
      joined.clear();
    }
  }
  if (!joined.empty()) add(joined, 1);
}

// The pieces are the runs of set bits, found a word at a time from where
// the bits change. A piece of up to eight bytes is read as one word, with
// the bytes after it masked off, so that the key is made without a call.
void PieceTally::addRuns(std::string_view text, std::span<const std::uint64_t> nameBytes) {
  const auto addRun = [&](std::size_t start, std::size_t end) {
    const std::size_t size = end - start;
    if (size > sizeof(std::uint64_t) || start + sizeof(std::uint64_t) > text.size()) {
      add(text.substr(start, size), 1);
      return;
    }
    std::uint64_t word;
    std::memcpy(&word, text.data() + start, sizeof word);
    // The piece's bytes where add() puts them: first in memory.
    const int unused = static_cast<int>(8 * (sizeof word - size));
    addKey(word & (std::endian::native == std::endian::little ? ~std::uint64_t{0} >> unused
                                                                  : ~std::uint64_t{0} << unused),
           1);
  };
  std::size_t runStart = 0;
  bool inRun = false;
  std::uint64_t before = 0;  // the last bit of the word before
  for (std::size_t w = 0; w < nameBytes.size(); ++w) {
    const std::uint64_t bits = nameBytes[w];
    // Where the bits change: the starts and ends of runs, alternately.
    std::uint64_t changes = bits ^ (bits << 1 | before);
    before = bits >> 63;
    const auto next = [&] {
      const std::size_t at = w * 64 + static_cast<std::size_t>(std::countr_zero(changes));
      changes &= changes - 1;
      return at;
    };
    if (inRun && changes != 0) {
      addRun(runStart, next());
      inRun = false;
    }
    while ((changes & (changes - 1)) != 0) {
      const std::size_t start = next();
      addRun(start, next());
    }
    if (changes != 0) {
      runStart = next();
      inRun = true;
    }
  }
  if (inRun) addRun(runStart, text.size());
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
