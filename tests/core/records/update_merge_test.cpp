#include "core/records/update_merge.h"

#include <gtest/gtest.h>

#include "core/text/gb18030.h"
#include "tests/support/record_lines_of.h"

namespace zanpo {
namespace {

std::string line(const char* utf8) { return utf8ToGb18030(utf8).value(); }

const auto linesOf = test::recordLinesOf;

const char* const k16 = "2015016 20150204 11 12 13 14 15 16 17 龙 土";
const char* const k17 = "2015017 20150206 01 02 03 04 05 06 13 马 木";
const char* const k18 = "2015018 20150208 01 12 23 34 45 06 49 羊 火";
const char* const k19 = "2015019 20150210 06 07 08 09 10 11 08 猴 金";
const char* const k18Otherwise = "2015018 20150208 01 12 23 34 45 06 48 羊 火";

TEST(UpdateMerge, TheServersDrawsComeInAndNoLocalDrawIsLost) {
  using Ids = std::vector<std::string>;
  struct Case {
    const char* name;
    RecordLines local, fetched;
    RecordLines merged;
    std::size_t added, keptLocal;
    Ids retold;
  };
  const Case cases[] = {
      {"the same history", linesOf({k17, k18}), linesOf({k17, k18}), linesOf({k17, k18}), 0, 0, {}},
      {"newer draws added", linesOf({k17}), linesOf({k17, k18, k19}), linesOf({k17, k18, k19}), 2, 0, {}},
      {"nothing local", {}, linesOf({k18}), linesOf({k18}), 1, 0, {}},
      // The player's own imports the server lacks, before and between its draws.
      {"local-only draws keep their places", linesOf({k16, k17, k18}), linesOf({k17, k19}),
       linesOf({k16, k17, k18, k19}), 1, 2, {}},
      {"an answer cut at the front", linesOf({k16, k17, k18}), linesOf({k19}), linesOf({k16, k17, k18, k19}), 1, 3, {}},
      {"numbers listed in another order are the same draw", linesOf({k18}),
       linesOf({"2015018 20150208 06 45 34 23 12 01 49 龙 土"}), linesOf({"2015018 20150208 06 45 34 23 12 01 49 龙 土"}), 0,
       0, {}},
      {"a draw told otherwise keeps this machine's version", linesOf({k17, k18}), linesOf({k17, k18Otherwise, k19}),
       linesOf({k17, k18, k19}), 1, 0, {"2015018"}},
      {"another date is told otherwise too", linesOf({k18}), linesOf({"2015018 20150209 01 12 23 34 45 06 49 羊 火"}),
       linesOf({k18}), 0, 0, {"2015018"}},
      // Lines that are no draws are the backup's to keep, not the history's.
      {"damage and a draw from the future", linesOf({k18, "garbage", "2015099 99999999 01 02 03 04 05 06 07 马 木"}),
       linesOf({k18}), linesOf({k18}), 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UpdateMerge merge = mergeFetched(c.local, c.fetched, "20150211");
    EXPECT_EQ(merge.lines, c.merged);
    EXPECT_EQ(merge.added, c.added);
    EXPECT_EQ(merge.keptLocal, c.keptLocal);
    Ids retold;
    for (const DrawRetold& draw : merge.retold) retold.push_back(draw.id);
    EXPECT_EQ(retold, c.retold);
    EXPECT_EQ(merge.isFetched(), merge.lines == c.fetched);
  }
}

// The player's choice takes the server's version only of a draw the history
// still holds as it was shown; each chosen draw once.
TEST(UpdateMerge, TheServersVersionReplacesOnlyWhatThePlayerSaw) {
  const UpdateMerge merge = mergeFetched(linesOf({k17, k18}), linesOf({k17, k18Otherwise, k19}), "20150211");
  ASSERT_EQ(merge.retold.size(), 1u);
  std::size_t taken = 0;
  EXPECT_EQ(withFetchedVersions(merge.lines, merge.retold, taken), linesOf({k17, k18Otherwise, k19}));
  EXPECT_EQ(taken, 1u);
  // Changed since (another import wrote a third version): left alone.
  const RecordLines since = linesOf({k17, "2015018 20150208 01 12 23 34 45 06 47 羊 火", k19});
  EXPECT_EQ(withFetchedVersions(since, merge.retold, taken), since);
  EXPECT_EQ(taken, 0u);
}

// The reproduction: after importing draws the server lacks, an answer with
// 50 new draws is taken and the imported ones stay.
TEST(UpdateMerge, ImportedDrawsDoNotBlockTheNextUpdate) {
  const auto draw = [](int i) {
    std::string l = line(k18);
    l.replace(0, 7, std::to_string(2010000 + (i / 150) * 1000 + i % 150 + 1));
    return l;
  };
  RecordLines local, fetched, expected;
  for (int i = 0; i < 300; ++i) local.push_back(draw(i));
  local.push_back(draw(1000));  // imported, far ahead of the server
  for (int i = 0; i < 350; ++i) fetched.push_back(draw(i));
  for (int i = 0; i < 350; ++i) expected.push_back(draw(i));
  expected.push_back(draw(1000));
  const UpdateMerge merge = mergeFetched(local, fetched, "20150211");
  EXPECT_EQ(merge.lines, expected);
  EXPECT_EQ(merge.added, 50u);
  EXPECT_EQ(merge.keptLocal, 1u);
}

}  // namespace
}  // namespace zanpo
