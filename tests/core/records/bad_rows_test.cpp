/*
 * BadRows keeps at most kListed bad rows, ordered by file and then line. It counts every bad line,
 * including rows beyond the list and rows that span several lines. The rows of one BadRows can be
 * added into another.
 */
#include "core/records/bad_rows.h"

#include <gtest/gtest.h>

namespace zanpo {
namespace {

std::vector<std::pair<int, int>> places(const BadRows& rows) {
  std::vector<std::pair<int, int>> listed;
  for (const BadRow& row : rows.listed()) listed.emplace_back(row.file, row.line);
  return listed;
}

TEST(BadRows, TheFirstByFileAndLineAreListedAndEveryLineCounted) {
  // A file's own rows, then the rows an import finds wrong among its draws.
  BadRows file;
  for (int line = 2; line <= 2 * static_cast<int>(BadRows::kListed) + 1; line += 2) file.add({0, line, 1, "x"});
  file.add({0, 5000, 3, "a quote over three lines"});
  EXPECT_EQ(file.lines(), BadRows::kListed + 3);
  EXPECT_EQ(file.unlistedLines(), 3u);

  // Total: 1 + (kListed + 3) + 1 = kListed + 5 lines. Line (0, 3) sorts second, pushing out (0,
  // 2·kListed), (0, 5000) and (1, 7). That leaves 1 + 3 + 1 = 5 unlisted lines.
  BadRows import;
  import.add({1, 7, 1, "the second file's"});
  import.add(file, 0);
  import.add({0, 3, 1, "found later, listed in its place"});
  EXPECT_EQ(import.lines(), BadRows::kListed + 5);
  ASSERT_EQ(import.listed().size(), BadRows::kListed);
  EXPECT_EQ(places(import)[0], std::pair(0, 2));
  EXPECT_EQ(places(import)[1], std::pair(0, 3));
  EXPECT_EQ(places(import).back(), std::pair(0, 2 * static_cast<int>(BadRows::kListed) - 2));
  EXPECT_EQ(import.unlistedLines(), 5u);
}

}  // namespace
}  // namespace zanpo
