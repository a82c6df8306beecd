#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/stats/bracket_filter.h"
#include "tests/core/stats/reference_rules.h"

namespace zanpo::stats {
namespace {

TEST(BracketFilter, RemovesSpansByTheRulesOfEachPair) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"05 【06 07】 08", "05  08"},
      {"a(1\r\n2)b", "ab"},                 // line breaks inside a span go with it
      {"【a【b】c】", "c】"},               // nesting of one kind is not tracked
      {"【a(b】c)d", "c)d"},                // one kind at a time, in table order
      {"【x】【【x】】", ""},               // a span goes wherever its text recurs
      {"q【x】r【x】s", "qrs"},
      {"（06)", "（06)"},                   // full width opens, half width closes: no pair
      {") 05 (x)", ") 05 "},                // a stray closing bracket stays
      {"05 (06", "05 (06"},                 // an unclosed opening bracket leaves the rest
      {"(a) 05 (b", " 05 (b"},
      {"《a》〈b〉［c］｛d｝「e」『f』〔g〕〖h〗<i>{j}[k]", ""},
      {"]x[y", "]x[y"},
      {"\xE3(x)\x80\x90", "\uFFFD\uFFFD\uFFFD"},  // stray bytes never join into a "【"
  };
  for (const auto& c : cases) EXPECT_EQ(removeBracketedContent(c.text), c.expected) << c.text;
}

TEST(BracketFilter, DeletionsThatJoinTextMakeNewSpansForLaterRounds) {
  // Deleting "(b)" joins "(a" and ")" into "(a)", which the next round takes.
  EXPECT_EQ(removeBracketedContent("(b) (a(b)) z"), "  z");
  // The first span "(a(b)" recurs further on, where it is deleted in the same
  // round; what is left there has no opening bracket for the pair.
  EXPECT_EQ(removeBracketedContent("(a(b) x (a(b) y)"), " x  y)");
  // Round 1 deletes "(a)" twice and round 2 "()" three times; the "(()" that
  // round 3 takes forms only once both rounds have joined text around it.
  EXPECT_EQ(removeBracketedContent("(a)()()a)a((()(a))"), "a)a");
}

TEST(BracketFilter, OneWalkGivesWhatRoundByRoundRescansGive) {
  // Few kinds of pieces, so that spans recur and deletions join text.
  const char* pieces[] = {"(", ")", "(", ")", "(", "a", "b", "【", "】", "（", "）"};
  std::mt19937 random(49);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int j = 0; j < length; ++j) text += pieces[random() % std::size(pieces)];
    ASSERT_EQ(removeBracketedContent(text), removeBracketsRoundByRound(text)) << text;
  }
}

}  // namespace
}  // namespace zanpo::stats
