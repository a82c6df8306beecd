#include "core/records/draw_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/records/draw_text_forms.h"
#include "core/records/record_csv.h"
#include "core/records/record_row.h"
#include "core/text/gb18030.h"
#include "tests/support/record_file_generator.h"

namespace zanpo {
namespace {

std::string fixture(const std::string& name) {
  std::ifstream file(ZANPO_FIXTURES "/draw_tables/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// A draw as "id date drawn... special" for comparisons.
std::string shown(const ImportedDraw& d) {
  std::string text = d.recordId() + ' ' + d.dateText();
  for (int n : d.drawn) text += ' ' + std::to_string(n);
  return text + ' ' + std::to_string(d.special);
}

std::vector<std::string> shown(const DrawTable& table) {
  std::vector<std::string> draws;
  for (const ImportedDraw& d : table.draws) draws.push_back(shown(d));
  return draws;
}

// Every form of fixture lists the same three draws.
const std::vector<std::string> kThreeDraws = {
    "2025070 20250628 5 12 23 31 40 44 8",
    "2025071 20250701 2 9 18 27 36 45 33",
    "2025072 20250703 7 17 24 35 37 45 12",
};

TEST(DrawTable, EveryFormPlayersHaveGivesTheSameDraws) {
  const std::pair<const char*, DayFirstDates> files[] = {
      {"english_header_day_first.csv", DayFirstDates::Confirmed},
      {"chinese_header_quoted_bom_crlf.csv", DayFirstDates::None},
      {"gb18030_tab.txt", DayFirstDates::None},
      {"semicolon_english.csv", DayFirstDates::None},
      {"blank_separated_no_header.txt", DayFirstDates::None},
      {"no_header_running_count.csv", DayFirstDates::None},
      {"pasted_results_page.txt", DayFirstDates::Confirmed},
  };
  for (const auto& [name, dayFirst] : files) {
    const auto table = readDrawTable(fixture(name));
    ASSERT_TRUE(table) << name;
    EXPECT_EQ(shown(*table), kThreeDraws) << name;
    EXPECT_TRUE(table->bad.empty()) << name << ": line " << table->bad.front().line << " " << table->bad.front().reason;
    EXPECT_EQ(table->dayFirst, dayFirst) << name;
  }
}

TEST(DrawTable, SlashedDatesWithoutADayAbove12AreDayFirstButUnconfirmed) {
  const auto table = readDrawTable(fixture("day_first_unconfirmed.txt"));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->dayFirst, DayFirstDates::Unconfirmed);
  EXPECT_EQ(shown(*table), std::vector<std::string>(kThreeDraws.begin() + 1, kThreeDraws.end()));
}

TEST(DrawTable, BadRowsAreKeptBackWithTheirLineAndReason) {
  const auto table = readDrawTable(fixture("bad_rows.csv"));
  ASSERT_TRUE(table);
  EXPECT_EQ(shown(*table), (std::vector<std::string>{"2025070 20250628 5 12 23 31 40 44 8",
                                                     "2025076 20250712 2 9 18 27 36 45 33"}));
  // The header is line 1; a blank line and a quoted field over two lines
  // count as lines of the file.
  const std::vector<std::pair<int, std::string>> expected = {
      {3, "日期不存在：“2025-02-30”"},
      {4, "期数的年份与开奖日期不符：“2024072”，“2025-07-03”"},
      {6, "号码重复：07"},
      {7, "号码超出 01～49：50"},
      {8, "号码应为 6 个平码和 1 个特码，找到 6 个"},
  };
  ASSERT_EQ(table->bad.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(table->bad[i].line, expected[i].first);
    EXPECT_EQ(table->bad[i].reason, expected[i].second);
  }
}

TEST(DrawTable, TheProgramsOwnExportReadsBackToTheSameDraws) {
  const RecordLines lines = test::generateRecordLines({2013, 2015});
  for (const int columns : {kBriefColumnCount, kRecordColumnCount}) {
    const auto table = readDrawTable(recordGridCsv(lines, columns));
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->bad.empty()) << table->bad.front().reason;
    ASSERT_EQ(table->draws.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The line as the export shows it, less the animal and element.
      const std::string line = gb18030ToUtf8(lines[i]).value();
      EXPECT_EQ(recordLineOf(table->draws[i]).substr(0, 37), lines[i].substr(0, 37)) << line;
    }
  }
}

TEST(DrawTextForms, IdsDatesAndNumbersAsWritten) {
  EXPECT_EQ(writtenDrawId("25/072")->year, 25);
  EXPECT_TRUE(writtenDrawId("25/072")->shortYear);
  for (const char* id : {"2025072", "2025/072", "2025-072", "第2025072期"}) {
    ASSERT_TRUE(writtenDrawId(id)) << id;
    EXPECT_EQ(writtenDrawId(id)->year, 2025);
    EXPECT_EQ(writtenDrawId(id)->issue, 72);
  }
  for (const char* notId : {"20250703", "25-072", "2025/7/3", "7,17", "2025072x"})
    EXPECT_FALSE(writtenDrawId(notId)) << notId;

  for (const char* date : {"2025-07-03", "2025/7/3", "20250703", "03/07/2025", "3/7/2025", "2025年7月3日"}) {
    const auto read = writtenDate(date);
    ASSERT_TRUE(read) << date;
    EXPECT_EQ(std::tuple(read->year, read->month, read->day), std::tuple(2025, 7, 3)) << date;
    EXPECT_EQ(read->dayFirst, std::string_view(date).find('/') == 1 || std::string_view(date).find('/') == 2);
  }
  for (const char* notDate : {"2025-07/03", "07/2025", "2025072", "03-07-2025"})
    EXPECT_FALSE(writtenDate(notDate)) << notDate;

  const std::vector<int> six = {7, 17, 24, 35, 37, 45};
  for (const char* numbers : {"7,17,24,35,37,45", "07 17 24 35 37 45", "7-17-24-35-37-45", "07、17、24、35、37、45"})
    EXPECT_EQ(writtenNumbers(numbers), six) << numbers;
  EXPECT_EQ(writtenNumbers("45+12"), (std::vector<int>{45, 12}));
  for (const char* notNumbers : {"7,,17", "7;17", "107", "7a"}) EXPECT_FALSE(writtenNumbers(notNumbers)) << notNumbers;
}

}  // namespace
}  // namespace zanpo
