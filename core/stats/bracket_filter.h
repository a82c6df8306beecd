#pragma once
// Removal of bracketed content from the text the counter starts from.
#include <span>
#include <string>
#include <string_view>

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
std::string removeBracketedContent(std::string_view text);

}  // namespace zanpo::stats
