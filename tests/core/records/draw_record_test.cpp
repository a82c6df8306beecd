/*
 * DrawRecord reads a GB18030 record line by fixed byte positions. The fields are the
 * year-and-issue id, the draw date, six drawn Numbers, the special Number, and the special's
 * zodiac and element. The tests check every accessor on a full line and the sort of the drawn
 * Numbers across every order. They also check how lines cut short give shortened or empty fields
 * instead of failing.
 */
#include "core/records/draw_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

TEST(DrawRecord, ExampleLineGivesEveryField) {
  // 38 ASCII bytes, then 羊, a space and 火, each Chinese character taking two bytes in GB18030,
  // make 43.
  const std::string line = utf8ToGb18030("2015018 20150208 01 12 23 34 45 06 49 羊 火").value();
  ASSERT_EQ(line.size(), 43u);
  const DrawRecord r(line);
  EXPECT_EQ(r.yearIssue(), "2015018");
  EXPECT_EQ(r.issue(), "018");
  EXPECT_EQ(r.drawDate(), "20150208");
  EXPECT_EQ(r.drawYear(), "2015");
  EXPECT_EQ(r.monthDay(), "0208");
  EXPECT_EQ(r.drawnField(), "01 12 23 34 45 06");
  const std::array<std::string_view, 6> drawn = {"01", "12", "23", "34", "45", "06"};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(r.drawnNumber(k), drawn[static_cast<std::size_t>(k - 1)]) << k;
  EXPECT_EQ(r.specialNumber(), "49");
  EXPECT_EQ(gb18030ToUtf8(r.specialZodiac()).value(), "羊");
  EXPECT_EQ(gb18030ToUtf8(r.specialElement()).value(), "火");
  // Unlike the text accessors, drawnInSizeOrder gives integers in ascending order.
  EXPECT_EQ(r.drawnInSizeOrder(), (std::array<int, 6>{1, 6, 12, 23, 34, 45}));
}

// The sort is a fixed network of exchanges: one misplaced exchange leaves
// some order of the six unsorted, so every order is tried, with a repeated
// value among them.
TEST(DrawRecord, DrawnInSizeOrderSortsEveryOrderOfTheSix) {
  // next_permutation from the sorted array visits each distinct order once: 6!/2 = 360, since 7
  // appears twice.
  std::array<int, 6> drawn = {1, 7, 7, 25, 38, 99};
  do {
    std::string line = "2015018 20150208 ";
    // 100 + n keeps two digits after dropping the leading 1, so 7 becomes "07" and every field
    // stays at its fixed position.
    for (int n : drawn) line += std::to_string(100 + n).substr(1) + " ";
    EXPECT_EQ(DrawRecord(line).drawnInSizeOrder(), (std::array<int, 6>{1, 7, 7, 25, 38, 99})) << line;
  } while (std::next_permutation(drawn.begin(), drawn.end()));
}

// The id is cut from the line's first bytes and the issue from the bytes after the four-digit
// year, as far as the line reaches. In these cases the element comes out as the line's last two
// bytes or fewer: "201501" gives "01".
TEST(DrawRecord, ShortLinesGiveShortenedOrEmptyFields) {
  struct Case {
    std::string_view line;
    std::string_view yearIssue, issue, drawDate, special, element;
  };
  const Case cases[] = {
      {"", "", "", "", "", ""},
      {"2", "2", "", "", "", "2"},
      {"201501", "201501", "01", "", "", "01"},
      {"2015018 2015", "2015018", "018", "2015", "", "15"},
      {"2015018 20150208 01 12 2", "2015018", "018", "20150208", "", " 2"},
      {"2015018 20150208 01 12 23 34 45 06 4", "2015018", "018", "20150208", "4", " 4"},
      // Separators are never read.
      {"2015018x20150208x01x12x2a-b4x45x06x49", "2015018", "018", "20150208", "49", "49"},
  };
  for (const auto& c : cases) {
    const DrawRecord r(c.line);
    EXPECT_EQ(r.yearIssue(), c.yearIssue) << c.line;
    EXPECT_EQ(r.issue(), c.issue) << c.line;
    EXPECT_EQ(r.drawDate(), c.drawDate) << c.line;
    EXPECT_EQ(r.specialNumber(), c.special) << c.line;
    EXPECT_EQ(r.specialElement(), c.element) << c.line;
  }
}

}  // namespace
}  // namespace zanpo
