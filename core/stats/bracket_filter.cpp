#include "core/stats/bracket_filter.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

// Done literally, the rule rescans the rest of the text once for every
// distinct span, which is quadratic on a pasted thread full of "【第N期】".
// This filter gets the same text in one walk over the segments that the
// closing bracket cuts the text into:
//
// - A span is the tail of a segment from an opening bracket, plus the closing
//   bracket after it. Deleting it merges what is left of that segment with the
//   next one. Text in front of a segment's first opening bracket therefore
//   never changes again and goes straight to the output.
// - Each round of the rule takes the first opening bracket that has a closing
//   bracket after it, and rounds move strictly to the right. So every round
//   is known by the time the walk reaches a segment, and a segment further on
//   loses its closing bracket in the first round whose span text ends it, as
//   long as that round came after every merge the span text reaches across.
// - A segment that keeps its closing bracket and holds an opening bracket
//   starts the next round; one without an opening bracket stays as it is.

namespace zanpo::stats {
namespace {

constexpr BracketPair kBracketPairs[] = {
    {"【", "】"}, {"（", "）"}, {"〔", "〕"}, {"(", ")"},   {"[", "]"},   {"{", "}"},   {"<", ">"},
    {"《", "》"}, {"〖", "〗"}, {"〈", "〉"}, {"［", "］"}, {"｛", "｝"}, {"「", "」"}, {"『", "』"},
};

constexpr int kNever = 0x7FFFFFFF;
constexpr std::uint64_t kHashBase = 0x100000001B3ull;

// The spans of the rounds so far, without their closing bracket, by text.
class RoundIndex {
 public:
  void add(std::string_view tail, std::uint64_t hash, int round) {
    texts_.emplace_back(tail);
    byHash_[key(hash, tail.size())].push_back({round, texts_.back()});
  }
  // The first round after `after` whose span text is `tail`; kNever if none.
  int firstRoundAfter(std::string_view tail, std::uint64_t hash, int after) const {
    const auto it = byHash_.find(key(hash, tail.size()));
    if (it == byHash_.end()) return kNever;
    for (const auto& entry : it->second) {  // rounds ascending
      if (entry.round > after && entry.text == tail) return entry.round;
    }
    return kNever;
  }

 private:
  struct Entry {
    int round;
    std::string_view text;
  };
  static std::uint64_t key(std::uint64_t hash, std::size_t size) { return hash ^ (size * 0x9E3779B97F4A7C15ull); }
  std::deque<std::string> texts_;
  std::unordered_map<std::uint64_t, std::vector<Entry>> byHash_;
};

// Where a deleted closing bracket joined two pieces of what is now one
// segment, and the round that deleted it.
struct Join {
  std::size_t offset;
  int round;
};

// Writes the text without the pair's spans into out.
void removePair(std::string_view text, const BracketPair& pair, std::string& out) {
  const std::string_view opening = pair.opening;
  const std::string_view closing = pair.closing;
  out.clear();
  out.reserve(text.size());
  RoundIndex rounds;
  int roundCount = 0;
  // Carried into the next segment after its closing bracket was deleted:
  // begins with an opening bracket (or is empty). Its joins include the one
  // at its end, where the next segment will follow.
  std::string carried;
  std::vector<Join> joins;
  std::string segmentText;

  for (std::size_t from = 0;;) {
    const std::size_t close = text.find(closing, from);
    const std::string_view own = text.substr(from, close == std::string_view::npos ? std::string_view::npos : close - from);
    std::string_view segment = own;
    if (!carried.empty()) {
      segmentText = carried + std::string(own);
      segment = segmentText;
    }
    const std::size_t first = segment.find(opening);
    if (close == std::string_view::npos || first == std::string_view::npos) {
      out += segment;
      if (close == std::string_view::npos) return;
      out += closing;
      carried.clear();
      joins.clear();
      from = close + closing.size();
      continue;
    }

    // The earliest round whose span ends this segment, if any did.
    int deletedIn = kNever;
    std::size_t spanStart = 0;
    std::uint64_t hash = 0, power = 1;
    int joinedAfter = 0;  // latest round that joined text right of the position
    auto join = joins.rbegin();
    for (std::size_t pos = segment.size(); pos-- > first;) {
      hash += static_cast<unsigned char>(segment[pos]) * power;
      power *= kHashBase;
      for (; join != joins.rend() && join->offset > pos; ++join) joinedAfter = std::max(joinedAfter, join->round);
      if (segment.compare(pos, opening.size(), opening) != 0) continue;
      const int round = rounds.firstRoundAfter(segment.substr(pos), hash, joinedAfter);
      if (round < deletedIn) deletedIn = round, spanStart = pos;
    }
    if (deletedIn == kNever) {
      // Nothing deleted it: it starts the next round, from its first opening bracket.
      deletedIn = ++roundCount;
      spanStart = first;
      rounds.add(segment.substr(first), hash, deletedIn);
    }

    // What is left is merged with the next segment; its part in front of the
    // first opening bracket is final.
    const std::string_view left = segment.substr(0, spanStart);
    const std::size_t keepFrom = std::min(left.find(opening), left.size());
    out += left.substr(0, keepFrom);
    std::vector<Join> kept;
    for (const auto& j : joins) {
      if (j.offset > keepFrom && j.offset <= spanStart) kept.push_back({j.offset - keepFrom, j.round});
    }
    carried = std::string(left.substr(keepFrom));
    joins = std::move(kept);
    if (!carried.empty()) joins.push_back({carried.size(), deletedIn});
    from = close + closing.size();
  }
}

}  // namespace

std::span<const BracketPair> bracketPairTable() { return kBracketPairs; }

std::string removeBracketedContent(std::string_view text) {
  std::string current(text), next;
  for (const auto& pair : kBracketPairs) {
    if (current.find(pair.opening) == std::string::npos) continue;
    removePair(current, pair, next);
    current.swap(next);
  }
  return current;
}

}  // namespace zanpo::stats
