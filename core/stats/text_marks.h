#pragma once
// The one read of the whole input before counting: which bytes belong to
// name characters, where the bracket characters are, and whether the text
// is well-formed UTF-8 at all.
//
// A name character is an ASCII digit or a character that is, or converts
// to, a character of some name; pieces of the text (see PieceTally) are the
// runs of them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/stats/bracket_filter.h"

namespace zanpo::stats {

struct TextMarks {
  // Byte i belongs to a name character when bit i % 64 of word i / 64 is set.
  std::vector<std::uint64_t> nameBytes;
  // Every bracket character, in order; only when asked for.
  std::vector<BracketChar> brackets;
};

// How the text is read: 64 bytes at a time with AVX2 where the processor
// has it (an x86-64 one), or one character at a time. Both give the same
// marks.
enum class TextReading { kFastest, kCharByChar };

// Nothing when the text holds bytes that are no well-formed UTF-8.
std::optional<TextMarks> markText(std::string_view text, bool findBrackets,
                                  TextReading reading = TextReading::kFastest);

}  // namespace zanpo::stats
