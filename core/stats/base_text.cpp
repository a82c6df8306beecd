#include "core/stats/base_text.h"

#include "core/stats/name_matching.h"

namespace zanpo::stats {
namespace {

constexpr BracketPair kBracketPairs[] = {
    {"【", "】"}, {"（", "）"}, {"〔", "〕"}, {"(", ")"},   {"[", "]"},   {"{", "}"},   {"<", ">"},
    {"《", "》"}, {"〖", "〗"}, {"〈", "〉"}, {"［", "］"}, {"｛", "｝"}, {"「", "」"}, {"『", "』"},
};

void removePair(std::string& text, const BracketPair& pair) {
  // Nothing before the first opening bracket ever changes, so each search
  // starts there.
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find(pair.opening, from);
    if (open == std::string::npos) return;
    const std::size_t close = text.find(pair.closing, open + pair.opening.size());
    if (close == std::string::npos) return;
    const std::string span = text.substr(open, close + pair.closing.size() - open);
    text.replace(open, std::string::npos, removeName(std::string_view(text).substr(open), span));
    from = open;
  }
}

}  // namespace

std::span<const BracketPair> bracketPairTable() { return kBracketPairs; }

std::string removeBracketedContent(std::string_view text) {
  std::string out(text);
  for (const auto& pair : kBracketPairs) removePair(out, pair);
  return out;
}

std::string formBaseText(std::string_view input, bool removeBrackets) {
  std::string base(input);
  base += "\r\n\r\n";
  return removeBrackets ? removeBracketedContent(base) : base;
}

}  // namespace zanpo::stats
