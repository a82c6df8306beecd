#pragma once
// A small set of characters, tested 32 positions at a time with byte
// shuffles. Taken apart into its four hex digits ("nibbles"), the set is a
// union of boxes, each allowing some values of every nibble. A shuffle per
// nibble looks up which boxes allow the value there, one box per bit of a
// byte; a character is in the set when some box allows all four of its nibbles.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zanpo::stats {

// Per eight boxes, per nibble (the most significant first), per nibble
// value: the bits of the boxes that allow it.
using NibbleTables = std::vector<std::array<std::array<std::uint8_t, 16>, 4>>;

// Exactly the given characters, all below U+10000. Characters below U+0100
// can be tested on their two low nibbles alone.
NibbleTables nibbleTablesOf(std::span<const char32_t> chars);

}  // namespace zanpo::stats
