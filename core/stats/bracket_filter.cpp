#include "core/stats/bracket_filter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "core/text/utf8_char.h"

// Done literally, the rule rescans the rest of the text once for every
// distinct span, and once more for each of the 14 pairs; on a pasted thread
// full of "【第N期】" that is quadratic, and even the plain searches for the
// three-byte brackets stop at every lead byte of Chinese punctuation. So the
// text is walked once: every bracket character is found by its bytes and the
// text becomes a linked list of tokens, the bracket characters and the runs of
// text between them. A span always begins and ends with a bracket, so deleting
// one only unlinks tokens; nothing is copied until the caller reads the parts.
//
// Per pair, the closing brackets cut the text into segments:
// - A span is the tail of a segment from an opening bracket, plus the closing
//   bracket after it. Deleting it merges what is left of that segment with the
//   next one. Text in front of a segment's first opening bracket therefore
//   never changes again for this pair.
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
constexpr int kKindCount = 2 * static_cast<int>(std::size(kBracketPairs));

constexpr std::int8_t kNoBracket = -1;
constexpr bool isOpening(int kind) { return kind % 2 == 0; }
std::string_view bracketOfKind(int kind) {
  const BracketPair& pair = kBracketPairs[kind / 2];
  return isOpening(kind) ? pair.opening : pair.closing;
}

// The kinds by character: ASCII ones by byte, the three-byte ones all lie in
// the rows U+30xx and U+FFxx.
struct KindTables {
  std::array<std::int8_t, 0x80> ascii{};
  std::array<std::int8_t, 0x200> wide{};  // U+3000 .. U+30FF, then U+FF00 .. U+FFFF

  KindTables() {
    ascii.fill(kNoBracket);
    wide.fill(kNoBracket);
    for (int kind = 0; kind < kKindCount; ++kind) {
      const std::string_view bracket = bracketOfKind(kind);
      const Utf8Char c = utf8CharAt(bracket, 0);
      if (c.code < 0x80) {
        ascii[c.code] = static_cast<std::int8_t>(kind);
      } else {
        const int row = wideRow(c.code);
        if (row < 0 || c.size != 3) throw std::logic_error("a bracket outside the rows the tables cover");
        wide[static_cast<std::size_t>(row) << 8 | (c.code & 0xFF)] = static_cast<std::int8_t>(kind);
      }
    }
  }

  static int wideRow(char32_t code) {
    if (code >> 8 == 0x30) return 0;
    if (code >> 8 == 0xFF) return 1;
    return -1;
  }

  int kindOfWide(char32_t code) const {
    const int row = wideRow(code);
    return row < 0 ? kNoBracket : wide[static_cast<std::size_t>(row) << 8 | (code & 0xFF)];
  }
};

const KindTables& kindTables() {
  static const KindTables tables;
  return tables;
}

}  // namespace

int bracketKind(char32_t code) { return code < 0x80 ? kindTables().ascii[code] : kindTables().kindOfWide(code); }

namespace {

// Every bracket character of the text in order; nothing at the first byte
// that is no well-formed UTF-8.
std::optional<std::vector<BracketChar>> findBrackets(std::string_view text) {
  std::vector<BracketChar> brackets;
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = utf8CharAt(text, pos);
    if (isMalformed(c)) return std::nullopt;
    const int kind = bracketKind(c.code);
    if (kind != kNoBracket) brackets.push_back({static_cast<std::uint32_t>(pos), static_cast<std::int8_t>(kind)});
    pos += c.size;
  }
  return brackets;
}

constexpr int kNever = 0x7FFFFFFF;
constexpr std::uint64_t kHashBase = 0x100000001B3ull;

// The spans of the rounds so far, without their closing bracket, by text:
// one arena for the texts and chains through one table, since a long thread
// starts tens of thousands of rounds.
class RoundIndex {
 public:
  RoundIndex() : heads_(1024, kEnd) {}

  void add(std::string_view text, std::uint64_t hash, int round) {
    if (2 * (entries_.size() + 1) > heads_.size()) grow();
    const std::uint64_t k = key(hash, text.size());
    std::uint32_t& head = heads_[slotOf(k)];
    entries_.push_back({k, round, arena_.size(), text.size(), head});
    head = static_cast<std::uint32_t>(entries_.size() - 1);
    arena_ += text;
  }

  // The first round after `after` whose span text is the tail; kNever if
  // none. The tail is only compared when its hash matches.
  template <typename IsTail>
  int firstRoundAfter(std::uint64_t hash, std::size_t size, int after, IsTail isTail) const {
    const std::uint64_t k = key(hash, size);
    int first = kNever;
    for (std::uint32_t i = heads_[slotOf(k)]; i != kEnd; i = entries_[i].next) {
      const Entry& e = entries_[i];
      if (e.key == k && e.round > after && e.round < first &&
          isTail(std::string_view(arena_).substr(e.textStart, e.textSize))) {
        first = e.round;
      }
    }
    return first;
  }

 private:
  static constexpr std::uint32_t kEnd = 0xFFFFFFFF;
  struct Entry {
    std::uint64_t key;
    int round;
    std::size_t textStart, textSize;
    std::uint32_t next;  // the entry added before it to the same slot
  };
  static std::uint64_t key(std::uint64_t hash, std::size_t size) { return hash ^ (size * 0x9E3779B97F4A7C15ull); }
  std::size_t slotOf(std::uint64_t k) const {
    return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 32) & (heads_.size() - 1);
  }

  void grow() {
    heads_.assign(heads_.size() * 2, kEnd);
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
      std::uint32_t& head = heads_[slotOf(entries_[i].key)];
      entries_[i].next = head;
      head = i;
    }
  }

  std::vector<std::uint32_t> heads_;
  std::vector<Entry> entries_;
  std::string arena_;
};

// The text as a linked list of tokens. Token 2i is the run of text in front
// of bracket i (the last run follows the last bracket), token 2i + 1 is
// bracket i; empty runs are left out of the list.
class TokenList {
 public:
  TokenList(std::string_view text, std::vector<BracketChar> brackets)
      : text_(text), brackets_(std::move(brackets)), end_(static_cast<std::uint32_t>(2 * brackets_.size() + 1)) {
    links_.resize(end_ + 1);
    deleted_.resize(end_ + 1);
    std::uint32_t last = end_;  // the list's head and tail
    const auto append = [&](std::uint32_t t) {
      links_[last].next = t;
      links_[t].prev = last;
      last = t;
    };
    // In one read of the brackets: a run is left out where a bracket follows
    // the one before it directly.
    std::size_t runBegin = 0;
    for (std::uint32_t i = 0; i < brackets_.size(); ++i) {
      const BracketChar bracket = brackets_[i];
      if (bracket.pos != runBegin) append(2 * i);
      append(2 * i + 1);
      runBegin = bracket.pos + bracketOfKind(bracket.kind).size();
      byKind_[bracket.kind].push_back(2 * i + 1);
    }
    if (runBegin != text_.size()) append(end_ - 1);
    links_[last].next = end_;
    links_[end_].prev = last;
  }

  void removePair(int pair);

  std::vector<std::string_view> parts() const {
    std::vector<std::string_view> out;
    std::size_t partBegin = 0, partEnd = 0;
    for (std::uint32_t t = links_[end_].next; t != end_; t = links_[t].next) {
      if (begin(t) != partEnd) {
        if (partEnd > partBegin) out.push_back(text_.substr(partBegin, partEnd - partBegin));
        partBegin = begin(t);
      }
      partEnd = finish(t);
    }
    if (partEnd > partBegin) out.push_back(text_.substr(partBegin, partEnd - partBegin));
    return out;
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  std::size_t begin(std::uint32_t t) const {
    const std::size_t i = t / 2;
    if (t % 2 == 1) return brackets_[i].pos;
    return i == 0 ? 0 : brackets_[i - 1].pos + bracketOfKind(brackets_[i - 1].kind).size();
  }
  std::size_t finish(std::uint32_t t) const {
    const std::size_t i = t / 2;
    if (t % 2 == 1) return brackets_[i].pos + bracketOfKind(brackets_[i].kind).size();
    return i == brackets_.size() ? text_.size() : brackets_[i].pos;
  }
  int kind(std::uint32_t t) const { return t % 2 == 1 ? brackets_[t / 2].kind : kNoBracket; }
  std::string_view bytes(std::uint32_t t) const { return text_.substr(begin(t), finish(t) - begin(t)); }

  // The text of the tokens from `from` up to, not including, `to`.
  const std::string& textBetween(std::uint32_t from, std::uint32_t to) {
    scratch_.clear();
    for (std::uint32_t t = from; t != to; t = links_[t].next) scratch_ += bytes(t);
    return scratch_;
  }
  bool textBetweenIs(std::uint32_t from, std::uint32_t to, std::string_view text) const {
    for (std::uint32_t t = from; t != to; t = links_[t].next) {
      const std::string_view b = bytes(t);
      if (!text.starts_with(b)) return false;
      text.remove_prefix(b.size());
    }
    return text.empty();
  }

  // Where this pair's deletions joined text: the latest round that made a
  // token follow what is now in front of it. Only tokens after the text the
  // walk carries get one, in order, and only until it carries nothing; kept
  // apart from the links, which stay small for the many tokens.
  struct Join {
    std::uint32_t token;
    int round;
  };

  std::string_view text_;
  std::vector<BracketChar> brackets_;
  std::uint32_t end_;
  struct Link {
    std::uint32_t next = 0, prev = 0;
  };
  std::vector<Link> links_;
  // Apart from the links, a bit per token: the walk asks it of every bracket
  // of the pair, far apart in a long text, and the bits stay in the cache.
  std::vector<bool> deleted_;
  std::vector<Join> joins_;
  std::array<std::vector<std::uint32_t>, kKindCount> byKind_;
  std::string scratch_;
};

void TokenList::removePair(int pair) {
  const std::vector<std::uint32_t>& openings = byKind_[2 * pair];
  const std::vector<std::uint32_t>& closings = byKind_[2 * pair + 1];
  if (openings.empty() || closings.empty()) return;
  RoundIndex rounds;
  int roundCount = 0;
  // What is left of the segments before, merged into the next segment: it
  // begins with an opening bracket.
  std::uint32_t carried = kNone;
  std::size_t nextOpening = 0;
  for (std::size_t c = 0; c < closings.size(); ++c) {
    // The text and the tokens near the closing brackets ahead are far apart
    // in a long text: ask for them early, so that the walk does not wait on
    // memory; and for where the brackets are even earlier, which that needs.
    constexpr std::size_t kAhead = 64;
    if (c + 2 * kAhead < closings.size()) __builtin_prefetch(&brackets_[closings[c + 2 * kAhead] / 2]);
    if (c + kAhead < closings.size()) {
      const std::size_t ahead = begin(closings[c + kAhead]);
      __builtin_prefetch(text_.data() + ahead - std::min<std::size_t>(ahead, 64));
      __builtin_prefetch(text_.data() + ahead - std::min<std::size_t>(ahead, 32));
      __builtin_prefetch(text_.data() + ahead);
      __builtin_prefetch(&links_[closings[c + kAhead] - 1]);
    }
    const std::uint32_t close = closings[c];
    if (deleted_[close]) continue;
    // Openings in front of this closing bracket are either in the carried
    // text or left behind for good.
    std::uint32_t firstOwn = kNone;
    for (; nextOpening < openings.size() && openings[nextOpening] < close; ++nextOpening) {
      if (firstOwn == kNone && !deleted_[openings[nextOpening]]) firstOwn = openings[nextOpening];
    }
    const std::uint32_t first = carried != kNone ? carried : firstOwn;
    if (first == kNone) continue;

    // The earliest round whose span ends this segment, if any did.
    int deletedIn = kNever;
    std::uint32_t spanStart = first;
    std::uint64_t hash = 0, power = 1;
    std::size_t size = 0;
    // The latest round that joined text after the token up to the closing
    // bracket, from the joins of those tokens.
    int joinedAfter = 0;
    std::size_t joinsLeft = joins_.size();
    for (std::uint32_t t = links_[close].prev;; t = links_[t].prev) {
      const std::string_view b = bytes(t);
      for (std::size_t i = b.size(); i-- > 0;) {
        hash += static_cast<unsigned char>(b[i]) * power;
        power *= kHashBase;
      }
      size += b.size();
      if (kind(t) == 2 * pair) {
        for (; joinsLeft > 0 && joins_[joinsLeft - 1].token > t; --joinsLeft) {
          joinedAfter = std::max(joinedAfter, joins_[joinsLeft - 1].round);
        }
        const auto isTail = [&](std::string_view text) { return textBetweenIs(t, close, text); };
        const int round = rounds.firstRoundAfter(hash, size, joinedAfter, isTail);
        if (round < deletedIn) deletedIn = round, spanStart = t;
      }
      if (t == first) break;
    }
    if (deletedIn == kNever) {
      // Nothing deleted it: it starts the next round, from its first opening bracket.
      deletedIn = ++roundCount;
      spanStart = first;
      rounds.add(textBetween(first, close), hash, deletedIn);
    }

    // Unlink the span; what is left in front of it from the first opening
    // bracket on is merged with the next segment.
    const std::uint32_t before = links_[spanStart].prev, after = links_[close].next;
    // The joins of the span go with it.
    int joinAtSpan = 0;
    for (; !joins_.empty() && joins_.back().token >= spanStart; joins_.pop_back()) {
      if (joins_.back().token == spanStart) joinAtSpan = joins_.back().round;
    }
    for (std::uint32_t t = spanStart;; t = links_[t].next) {
      deleted_[t] = true;
      if (t == close) break;
    }
    links_[before].next = after;
    links_[after].prev = before;
    carried = spanStart == first ? kNone : first;
    if (carried == kNone) {
      joins_.clear();
    } else {
      joins_.push_back({after, std::max(deletedIn, joinAtSpan)});
    }
  }
  joins_.clear();
}

}  // namespace

std::span<const BracketPair> bracketPairTable() { return kBracketPairs; }

std::optional<std::vector<std::string_view>> partsOutsideBrackets(std::string_view text) {
  std::optional<std::vector<BracketChar>> brackets = findBrackets(text);
  if (!brackets) return std::nullopt;
  return partsOutsideBrackets(text, std::move(*brackets));
}

std::vector<std::string_view> partsOutsideBrackets(std::string_view text, std::vector<BracketChar> brackets) {
  // Token numbers are 32 bits wide: two per byte at most.
  if (text.size() >= 0x7FFFFFFF) throw std::length_error("text too long for the bracket filter");
  if (brackets.empty()) return {text};
  TokenList tokens(text, std::move(brackets));
  for (int pair = 0; pair < kKindCount / 2; ++pair) tokens.removePair(pair);
  return tokens.parts();
}

std::string removeBracketedContent(std::string_view text) {
  std::string cleaned;
  std::optional<std::vector<std::string_view>> parts = partsOutsideBrackets(text);
  if (!parts) {
    cleaned = wellFormedUtf8(text);
    parts = partsOutsideBrackets(cleaned);
  }
  std::string out;
  for (const auto part : *parts) out += part;
  return out;
}

}  // namespace zanpo::stats
