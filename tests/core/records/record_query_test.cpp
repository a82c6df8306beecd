#include "core/records/record_query.h"

#include <gtest/gtest.h>

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

// Index: what each line is there to show.
const RecordLines& lines() {
  static const RecordLines all = [] {
    RecordLines l;
    for (const char* text : {
             "2014016 20140105 01 02 03 04 05 07 羊 马 木",  // 0: a special number of two GBK bytes
             "2014017 20140108 06 11 22 33 44 01 08 马 木",  // 1: special 08, first drawn 06
             "2014018 20140111 10 11 12 13 14 15 20 鸡 土",  // 2: the issue after 1
             "2014150 20141230 06 02 03 04 05 07 08 蛇 金",  // 3: special 08 in the last issue of a year
             "2015001 20150108 21 22 23 24 25 26 30 虎 火",  // 4: first issue of the next year
             "2015017 20150203 31 32 33 34 35 36 08 猪 水",  // 5: special 08 ...
             "2015018 20150205 06 12 23 34 45 01 08 羊 火",  // 6: ... and so is its next issue, the last line
         })
      l.push_back(utf8ToGb18030(text).value());
    return l;
  }();
  return all;
}

std::vector<std::size_t> listedLines(const QueryResult& r) {
  std::vector<std::size_t> listed;
  for (const auto& row : r.rows) listed.push_back(row.line);
  return listed;
}

TEST(RecordQuery, KindsByLengthAndFirstBytes) {
  struct Case {
    std::string_view query;
    std::vector<std::size_t> listed;
  };
  const Case cases[] = {
      {"08", {1, 3, 5, 6}},
      {"8", {}},
      {"20", {2}},
      {"018", {2, 6}},
      {"205", {}},
      {"0108", {1, 4}},
      {"2014", {0, 1, 2, 3}},
      {"p106", {1, 3, 6}},
      {"p606", {}},
      {"p505", {0, 3}},
      {"p706", {}},
      {"p006", {}},
      {"P106", {}},
      {"08 ", {}},
      {"", {}},
      {"20150", {}},
      // Length counts GBK bytes: one Chinese character is a two-byte query.
      {"羊", {0}},
  };
  for (const auto& c : cases) {
    const QueryResult r = runQuery(lines(), c.query, false);
    EXPECT_EQ(listedLines(r), c.listed) << c.query;
    EXPECT_EQ(r.hits, c.listed.size()) << c.query;
  }
}

TEST(RecordQuery, NextIssueFollowsEachHitWithinItsYear) {
  // 1 is followed by 2 (issue 018); 3 (issue 150) is followed by issue 001 of
  // the next year, which is not its next issue; 5 brings 6 as its next issue
  // and 6 is listed again as a hit of its own; 6 is the last line.
  const QueryResult r = runQuery(lines(), "08", true);
  EXPECT_EQ(listedLines(r), (std::vector<std::size_t>{1, 2, 3, 5, 6, 6}));
  EXPECT_EQ(r.hits, 4u);
  EXPECT_FALSE(r.uncheckNextIssue);
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    EXPECT_EQ(r.rows[i].background, i % 2 == 0 ? 0x00E080u : 0xFFFFFFu) << i;
  }
}

TEST(RecordQuery, WithoutNextIssueAllRowsAreWhite) {
  const QueryResult r = runQuery(lines(), "08", false);
  ASSERT_EQ(r.rows.size(), 4u);
  for (const auto& row : r.rows) EXPECT_EQ(row.background, 0xFFFFFFu);
}

TEST(RecordQuery, YearQueryUnchecksNextIssueAndRunsWithoutIt) {
  struct Case {
    std::string_view query;
    bool unchecks;
    std::size_t rowsWithNext;
  };
  const Case cases[] = {{"2014", true, 4}, {"1999", true, 0}, {"20", false, 1}, {"205", false, 0}, {"018", false, 2}};
  for (const auto& c : cases) {
    const QueryResult r = runQuery(lines(), c.query, true);
    EXPECT_EQ(r.uncheckNextIssue, c.unchecks) << c.query;
    EXPECT_EQ(r.rows.size(), c.rowsWithNext) << c.query;
    if (c.unchecks) {
      for (const auto& row : r.rows) EXPECT_EQ(row.background, 0xFFFFFFu) << c.query;
    }
  }
}

}  // namespace
}  // namespace zanpo
