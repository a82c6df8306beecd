#include "core/records/history_extent.h"

#include <gtest/gtest.h>

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

RecordLines linesOf(std::initializer_list<const char*> utf8Lines) {
  RecordLines lines;
  for (const char* l : utf8Lines) lines.push_back(utf8ToGb18030(l).value());
  return lines;
}

TEST(HistoryExtent, CountsTheDrawsAndFindsTheLatestDate) {
  struct Case {
    const char* name;
    RecordLines lines;
    std::size_t draws;
    std::string newestDate;
    bool noHistory;
  };
  const Case cases[] = {
      {"in order", linesOf({"2015017 20150206 01 02 03 04 05 06 13 马 木", "2015018 20150208 01 12 23 34 45 06 49 羊 火"}), 2,
       "20150208", false},
      {"the newest not last, damage between",
       linesOf({"2015018 20150208 01 12 23 34 45 06 49 羊 火", "garbage", "", "2015017 20150206 01 02 03 04 05 06 13 马 木"}),
       2, "20150208", false},
      {"no draw among the lines", linesOf({"garbage", "more"}), 0, "", true},
      {"an empty file", {}, 0, "", false},
  };
  for (const Case& c : cases) {
    const HistoryExtent extent = historyExtent(c.lines);
    EXPECT_EQ(extent.draws, c.draws) << c.name;
    EXPECT_EQ(extent.newestDate, c.newestDate) << c.name;
    EXPECT_EQ(extent.noHistory(), c.noHistory) << c.name;
  }
}

}  // namespace
}  // namespace zanpo
