#include <gtest/gtest.h>

#include "core/stats/name_matching.h"

namespace zanpo::stats {
namespace {

TEST(NameMatching, CountsNonOverlappingOccurrencesOfEachTokenOnItsOwn) {
  struct Case {
    const char* text;
    const char* token;
    int count;
  };
  const Case cases[] = {
      {"111", "11", 1},      {"1111", "11", 2},     {"2014", "20", 1},     {"2014", "01", 1},
      {"2014", "14", 1},     {"20150208", "20", 2}, {"20150208", "01", 1}, {"20150208", "15", 1},
      {"20150208", "02", 1}, {"20150208", "08", 1}, {"20150208", "50", 1}, {"红红双", "红双", 1},
      {"", "01", 0},         {"龙龙龙", "龙", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(countToken(c.text, c.token), c.count) << c.text << " / " << c.token;
}

TEST(NameMatching, RemovalAndSubstitutionResumeAfterEachOccurrence) {
  EXPECT_EQ(removeName("红红单单", "红单"), "红单");  // what the deletion joins is not rescanned
  EXPECT_EQ(removeName("a红双b红双", "红双"), "ab");
  EXPECT_EQ(substituteName("马马", "马", " 马 "), " 马  马 ");  // nor is the replacement
  EXPECT_EQ(substituteName("13合尾", "3合尾", "#"), "1#");
  EXPECT_EQ(substituteName("abc", "", "x"), "abc");
}

}  // namespace
}  // namespace zanpo::stats
