#pragma once
// Removal of bracketed content from the text the counter starts from.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zanpo::stats {

struct BracketPair {
  std::string_view opening;
  std::string_view closing;
};

// In the order the filter handles them. A half-width bracket and its
// full-width look-alike are different pairs.
std::span<const BracketPair> bracketPairTable();

// For each pair in turn: take the first opening bracket and the first closing
// bracket after it, delete that span wherever its text occurs, and start
// again. An opening bracket without a closing one after it leaves the rest of
// the text alone for that pair.
//
// What stays of the text, as its parts in order, without copying it; nothing
// when the text holds bytes that are no well-formed UTF-8 (deleting a span
// between stray bytes could join them into a bracket, so those are replaced
// first).
std::optional<std::vector<std::string_view>> partsOutsideBrackets(std::string_view text);

// A bracket character of a text: where it is, and its kind: twice its pair's
// place in the table, plus one for the closing bracket.
struct BracketChar {
  std::uint32_t pos;
  std::int8_t kind;
};
// The kind of a character; -1 when it is no bracket.
int bracketKind(char32_t code);

// The same from the bracket characters of the text, in order, found while
// the text was read for something else.
std::vector<std::string_view> partsOutsideBrackets(std::string_view text, std::vector<BracketChar> brackets);

// The same as one text; stray bytes of the input stand as U+FFFD.
std::string removeBracketedContent(std::string_view text);

}  // namespace zanpo::stats
