#include "core/stats/nibble_boxes.h"

#include <algorithm>

namespace zanpo::stats {

NibbleTables nibbleTablesOf(std::span<const char32_t> chars) {
  using Box = std::array<std::uint16_t, 4>;  // per nibble, the allowed values as bits
  std::vector<Box> boxes;
  for (const char32_t c : chars) {
    boxes.push_back({static_cast<std::uint16_t>(1u << (c >> 12 & 15)), static_cast<std::uint16_t>(1u << (c >> 8 & 15)),
                     static_cast<std::uint16_t>(1u << (c >> 4 & 15)), static_cast<std::uint16_t>(1u << (c & 15))});
  }
  // Two boxes that agree on all nibbles but one are one box whose values for
  // that nibble are those of both; so merging never lets in a character that
  // is not in the set, and every eight boxes fewer spare four shuffles.
  for (std::size_t nibble = 0; nibble < 4; ++nibble) {
    std::vector<Box> merged;
    for (const Box& box : boxes) {
      const auto same = std::find_if(merged.begin(), merged.end(), [&](const Box& m) {
        for (std::size_t k = 0; k < 4; ++k) {
          if (k != nibble && m[k] != box[k]) return false;
        }
        return true;
      });
      if (same == merged.end()) {
        merged.push_back(box);
      } else {
        (*same)[nibble] |= box[nibble];
      }
    }
    boxes = std::move(merged);
  }
  NibbleTables tables((boxes.size() + 7) / 8);
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    for (std::size_t nibble = 0; nibble < 4; ++nibble) {
      for (std::size_t value = 0; value < 16; ++value) {
        if (boxes[b][nibble] >> value & 1) tables[b / 8][nibble][value] |= static_cast<std::uint8_t>(1u << (b % 8));
      }
    }
  }
  return tables;
}

}  // namespace zanpo::stats
