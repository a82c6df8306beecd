// The generated history must look like the server's: the benchmarks and the
// command tests trust it.
#include <gtest/gtest.h>

#include <set>

#include "core/numbers/elements.h"
#include "core/numbers/zodiac.h"
#include "core/records/draw_record.h"
#include "core/text/gb18030.h"
#include "tests/support/record_file_generator.h"

namespace zanpo {
namespace {

TEST(GeneratedRecords, HistoryFrom1990To2015WithEachYearsZodiacAndElement) {
  const RecordLines lines = test::generateRecordLines({});
  ASSERT_EQ(readRecordFile(test::recordFileBytes(lines)), lines);

  std::string previousDate;
  int previousYear = 0, previousIssue = 0, issuesInYear = 0;
  for (const auto& line : lines) {
    ASSERT_EQ(line.size(), 43u) << line;
    const DrawRecord r(line);
    const int year = numberValue(r.drawYear());
    const int issue = numberValue(r.issue());
    EXPECT_EQ(r.yearIssue().substr(0, 4), r.drawYear()) << line;
    EXPECT_GT(r.drawDate(), previousDate) << line;
    if (year != previousYear) {
      if (previousYear != 0) {
        EXPECT_NEAR(issuesInYear, 150, 10) << previousYear;
      }
      EXPECT_EQ(issue, 1) << line;
      issuesInYear = 0;
    } else {
      EXPECT_EQ(issue, previousIssue + 1) << line;
    }
    ++issuesInYear;

    std::set<int> numbers;
    for (int k = 1; k <= 6; ++k) numbers.insert(numberValue(r.drawnNumber(k)));
    const int special = numberValue(r.specialNumber());
    numbers.insert(special);
    EXPECT_EQ(numbers.size(), 7u) << line;
    EXPECT_TRUE(isNumber(*numbers.begin()) && isNumber(*numbers.rbegin())) << line;
    EXPECT_EQ(gb18030ToUtf8(r.specialZodiac()).value(), animalOfSlotInYear(zodiacSlot(special), year)) << line;
    EXPECT_EQ(gb18030ToUtf8(r.specialElement()).value(), elementOfNumberInYear(special, year)) << line;

    previousDate = std::string(r.drawDate());
    previousYear = year;
    previousIssue = issue;
  }
  EXPECT_EQ(numberValue(DrawRecord(lines.front()).drawYear()), 1990);
  EXPECT_EQ(previousYear, 2015);
}

}  // namespace
}  // namespace zanpo
