/*
 * Tests readDrawTable, which reads a table of draws from text in many written forms. The forms
 * include headed CSV in English or Chinese, BOM and CRLF, GB18030 with tabs, semicolons or blanks,
 * headerless rows, and lines pasted from results pages or chats. It returns the good draws, a
 * BadRows of rejected rows with the file line and a Chinese reason, and a DayFirstDates verdict.
 * Further tests cover the program's own export read back, quotes that swallow lines, surplus
 * fields, and reasons cut to 60 characters. The last test checks the piece readers writtenDrawId,
 * writtenDate and writtenNumbers on their own.
 */
#include "core/records/draw_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/records/draw_text_forms.h"
#include "core/records/record_csv.h"
#include "core/records/record_row.h"
#include "core/text/gb18030.h"
#include "core/text/table_text.h"
#include "tests/support/draw_table_csv.h"
#include "tests/support/record_file_generator.h"

namespace zanpo {
namespace {

// Reads in binary so BOMs, CRLFs and GB18030 bytes reach the parser unchanged. The directory comes
// from the ZANPO_FIXTURES macro.
std::string fixture(const std::string& name) {
  std::ifstream file(ZANPO_FIXTURES "/draw_tables/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// A draw as "id date drawn... special" for comparisons.
std::string shown(const ImportedDraw& d) {
  // std::to_string leaves Numbers unpadded, so 05 shows as 5 in every expected draw.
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

// Only the files whose dates prove the day comes first expect Confirmed; the rest expect None.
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
    // The streamed message reads listed().front() only when the check fails, so an empty BadRows
    // is never indexed here.
    EXPECT_TRUE(table->bad.empty()) << name << ": line " << table->bad.listed().front().line << " " << table->bad.listed().front().reason;
    EXPECT_EQ(table->dayFirst, dayFirst) << name;
  }
}

// Slashed dates with no day above 12 cannot prove their order, so the verdict is Unconfirmed. This
// fixture holds only the last two of the three draws.
TEST(DrawTable, SlashedDatesWithoutADayAbove12AreDayFirstButUnconfirmed) {
  const auto table = readDrawTable(fixture("day_first_unconfirmed.txt"));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->dayFirst, DayFirstDates::Unconfirmed);
  EXPECT_EQ(shown(*table), std::vector<std::string>(kThreeDraws.begin() + 1, kThreeDraws.end()));
}

// Rejected rows never reach draws. Each reason names what is wrong and quotes the offending text
// or Number.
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
      {8, "号码应为 6 个平码和 1 个特码，找到 6 个；第 8 行的引号到第 9 行才闭合，其间 2 行读成了一行"},
  };
  // Rows 3, 4, 6 and 7 are one line each and row 8 spans two, which makes the six bad lines
  // checked below.
  ASSERT_EQ(table->bad.listed().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(table->bad.listed()[i].line, expected[i].first);
    EXPECT_EQ(table->bad.listed()[i].reason, expected[i].second);
  }
  // The row over two lines is two bad lines.
  EXPECT_EQ(table->bad.lines(), 6u);
}

// Exports 2013 to 2015 both as the brief column set and as the full one, and reads each back.
// Every line must come back as one draw, in order.
TEST(DrawTable, TheProgramsOwnExportReadsBackToTheSameDraws) {
  const RecordLines lines = test::generateRecordLines({2013, 2015});
  for (const int columns : {kBriefColumnCount, kRecordColumnCount}) {
    const auto table = readDrawTable(recordGridCsv(lines, columns));
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->bad.empty()) << table->bad.listed().front().reason;
    ASSERT_EQ(table->draws.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The line as the export shows it, less the animal and element.
      const std::string line = gb18030ToUtf8(lines[i]).value();
      // The first 37 bytes are the id, the date and the seven Numbers, so recordLineOf must
      // rebuild them byte for byte.
      EXPECT_EQ(recordLineOf(table->draws[i]).substr(0, 37), lines[i].substr(0, 37)) << line;
    }
  }
}

// One line of a results page or a chat message, pasted alone.
struct PastedLine {
  const char* line;
  const char* draw;  // as `shown` gives it, or the reason the line is bad
};

TEST(DrawTable, LinesAsResultsPagesAndChatMessagesWriteThem) {
  // The one draw every accepted line below must give, in `shown` form.
  const std::string draw = "2025134 20251228 7 17 24 35 37 45 12";
  const PastedLine lines[] = {
      // The special number after a plus, with a blank only before it.
      {"第25134期 2025-12-28 07 17 24 35 37 45 +12", draw.c_str()},
      {"第25134期 2025-12-28 07 17 24 35 37 45 ＋12", draw.c_str()},
      {"第25134期 2025-12-28 07 17 24 35 37 45＋12", draw.c_str()},
      {"第2025134期 2025/12/28 07 17 24 35 37 45 + 12", draw.c_str()},
      // The special number named.
      {"第2025134期 2025年12月28日 07,17,24,35,37,45 特12", draw.c_str()},
      {"2025134期 2025-12-28 07 17 24 35 37 45 特码12", draw.c_str()},
      {"第25134期 2025-12-28 07-17-24-35-37-45 特:12", draw.c_str()},
      {"第25134期 2025-12-28 07 17 24 35 37 45 特码： 12", draw.c_str()},
      {"第25134期 2025-12-28 特码：12 平码：07 17 24 35 37 45", draw.c_str()},
      // The year of a date without one is the draw id's.
      {"第25134期 12月28日 07 17 24 35 37 45 特12", draw.c_str()},
      {"第2025134期 12月28日 07 17 24 35 37 45 +12", draw.c_str()},
      // Labels, brackets and punctuation around the pieces.
      {"【第25134期】开奖结果：07 17 24 35 37 45 特码：12 （12月28日 星期日）", draw.c_str()},
      {"香港六合彩 第2025134期 开奖日期：2025年12月28日 正码：07 17 24 35 37 45 特别号码：12", draw.c_str()},
      {"第25134期12月28日开奖：07、17、24、35、37、45＋12", draw.c_str()},
      {"第25134期，12月28日，07,17,24,35,37,45，特12。", draw.c_str()},
      {"第2025134期\t28/12/2025\t07 17 24 35 37 45 + 12", draw.c_str()},
      // What stays bad: a second special, a date whose year nothing gives,
      // five digits that no 第 or 期 makes a draw id.
      {"第25134期 12月28日 07 17 24 35 37 45 +12 +13", "号码应为 6 个平码和 1 个特码，找到 8 个"},
      {"12月28日 07 17 24 35 37 45 特12", "日期没有年份：“12月28日”；找不到期数"},
      {"25134 2025-12-28 07 17 24 35 37 45 +12", "找不到期数"},
      {"第24134期 12月28日 07 17 24 35 37 45 特12", "2024134 20241228 7 17 24 35 37 45 12"},
      {"第25134期 2024-12-28 07 17 24 35 37 45 特12", "期数的年份与开奖日期不符：“第25134期”，“2024-12-28”"},
  };
  // Each line is read as a whole table. It must give exactly one draw or exactly one bad row.
  for (const auto& [line, expected] : lines) {
    const auto table = readDrawTable(line);
    ASSERT_TRUE(table) << line;
    // `read` is the draw, else the first reason, else empty when nothing was found at all.
    const std::string read = table->draws.empty() ? (table->bad.empty() ? "" : table->bad.listed().front().reason)
                                                  : shown(table->draws.front());
    EXPECT_EQ(read, expected) << line;
    EXPECT_EQ(table->draws.size() + table->bad.listed().size(), 1u) << line;
  }
}

// 100 draws under a header; lines[i] is line i + 1 of the file.
std::vector<std::string> hundredDrawLines() {
  // drawTableCsv puts a header first, so lines[0] is the header and lines[i] is file line i + 1.
  const std::string csv =
      test::drawTableCsv(test::generateRecordLines({.firstYear = 2020, .lastYear = 2021, .maxLines = 100}));
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < csv.size();) {
    // Each piece keeps its own newline, so joining them gives back the same text byte for byte.
    const std::size_t end = csv.find('\n', from) + 1;
    lines.push_back(csv.substr(from, end - from));
    from = end;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// A quote before the special number of the line (a field's start).
void quoteTheSpecial(std::string& line) { line.insert(line.rfind(',') + 1, "\""); }

TEST(DrawTable, AQuoteThatNeverClosesSpoilsOnlyItsOwnRow) {
  std::vector<std::string> lines = hundredDrawLines();
  quoteTheSpecial(lines[49]);
  const auto table = readDrawTable(joined(lines));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->draws.size(), 99u);
  ASSERT_EQ(table->bad.listed().size(), 1u);
  EXPECT_EQ(table->bad.listed()[0].line, 50);
  EXPECT_EQ(table->bad.listed()[0].reason, "第 50 行的引号没有闭合");
}

TEST(DrawTable, EveryLineAQuoteSwallowsIsABadLine) {
  std::vector<std::string> lines = hundredDrawLines();
  // The quote on line 50 closes at the end of line 60.
  quoteTheSpecial(lines[49]);
  lines[59].insert(lines[59].size() - 2, "\"");
  const auto table = readDrawTable(joined(lines));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->draws.size(), 89u);
  ASSERT_EQ(table->bad.listed().size(), 1u);
  EXPECT_EQ(table->bad.listed()[0].line, 50);
  EXPECT_EQ(table->bad.listed()[0].lines, 11);
  EXPECT_EQ(table->bad.lines(), 11u);
  EXPECT_TRUE(table->bad.listed()[0].reason.ends_with("；第 50 行的引号到第 60 行才闭合，其间 11 行读成了一行")) << table->bad.listed()[0].reason;
}

// The header names nine fields, and fields past it are counted as surplus. An empty field counts
// when a later field holds text, as in "7,,x" giving 2. The reasons for one row are joined with
// "；".
TEST(DrawTable, FieldsBeyondTheHeaderOrBeyondThoseKeptMakeARowBad) {
  const std::string header = "期数,日期,平码1,平码2,平码3,平码4,平码5,平码6,特码\n";
  const PastedLine rows[] = {
      {"2025072,2025-07-03,1,2,3,4,5,6,7,8,9,10", "多出 3 个字段"},
      {"2025072,2025-07-03,1,2,3,4,5,6,7,,x", "多出 2 个字段"},
      {"2025072,2025-07-03,1,2,3,4,5,6,6,8,49", "多出 2 个字段；号码重复：06"},
      // Empty fields at the end of a row hold nothing to drop.
      {"2025072,2025-07-03,1,2,3,4,5,6,7,,", "2025072 20250703 1 2 3 4 5 6 7"},
  };
  for (const auto& [row, expected] : rows) {
    const auto table = readDrawTable(header + row + "\n");
    ASSERT_TRUE(table) << row;
    const std::string read = table->draws.empty() ? (table->bad.empty() ? "" : table->bad.listed().front().reason)
                                                  : shown(table->draws.front());
    EXPECT_EQ(read, expected) << row;
  }
  // Without a header a row is read by what its fields look like, and of
  // the fields after those a row keeps nothing would be seen.
  std::string wide = "2025072 2025-07-03 1 2 3 4 5 6 7";
  for (std::size_t i = 0; i < kFieldsKept; ++i) wide += " x";
  const auto table = readDrawTable(wide);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->bad.listed().size(), 1u);
  EXPECT_EQ(table->bad.listed()[0].reason, "字段太多（" + std::to_string(kFieldsKept + 9) + " 个）");
}

// A quoted field is cut to its first 60 characters plus "…". A field of exactly 60 keeps no
// ellipsis. The 70 期 are cut at 60 characters, not at 60 bytes.
TEST(DrawTable, AReasonQuotesAtMost60CharactersOfAField) {
  const std::string longField(6'000'000, '1');
  std::string chineseId;
  for (int i = 0; i < 70; ++i) chineseId += "期";
  std::string sixtyChinese;
  for (int i = 0; i < 60; ++i) sixtyChinese += "期";
  const std::pair<std::string, std::string> rows[] = {
      {"2025072,2025-07-03," + longField + ",2,3,4,5,6,7",
       "号码应为 6 个平码和 1 个特码，找到 6 个，无法识别：“" + std::string(60, '1') + "…”"},
      {"2025072," + longField + ",1,2,3,4,5,6,7", "日期无法识别：“" + std::string(60, '1') + "…”"},
      // Characters are counted, not bytes.
      {chineseId + ",2025-07-03,1,2,3,4,5,6,7", "期数无法识别：“" + sixtyChinese + "…”"},
      {std::string(60, '1') + ",2025-07-03,1,2,3,4,5,6,7", "期数无法识别：“" + std::string(60, '1') + "”"},
  };
  for (const auto& [row, expected] : rows) {
    const auto table = readDrawTable("期数,日期,平码1,平码2,平码3,平码4,平码5,平码6,特码\n" + row + "\n");
    ASSERT_TRUE(table);
    // Rows can be six million bytes long, so failure messages show only their first 80.
    ASSERT_EQ(table->bad.listed().size(), 1u) << row.substr(0, 80);
    EXPECT_EQ(table->bad.listed()[0].reason, expected) << row.substr(0, 80);
  }
}

// A draw id is seven digits, a year and issue split by "/" or "-", or digits inside 第…期. Five
// digits count as a two-digit year only with 第 or 期, so a bare "25072" is rejected. A two-digit
// year sets shortYear.
TEST(DrawTextForms, IdsDatesAndNumbersAsWritten) {
  EXPECT_EQ(writtenDrawId("25/072")->year, 25);
  EXPECT_TRUE(writtenDrawId("25/072")->shortYear);
  for (const char* id : {"2025072", "2025/072", "2025-072", "第2025072期"}) {
    ASSERT_TRUE(writtenDrawId(id)) << id;
    EXPECT_EQ(writtenDrawId(id)->year, 2025);
    EXPECT_EQ(writtenDrawId(id)->issue, 72);
  }
  for (const char* id : {"第25072期", "25072期"}) {
    ASSERT_TRUE(writtenDrawId(id)) << id;
    EXPECT_EQ(std::tuple(writtenDrawId(id)->year, writtenDrawId(id)->shortYear, writtenDrawId(id)->issue),
              std::tuple(25, true, 72));
  }
  for (const char* notId : {"20250703", "25-072", "2025/7/3", "7,17", "2025072x", "25072"})
    EXPECT_FALSE(writtenDrawId(notId)) << notId;

  for (const char* date : {"2025-07-03", "2025/7/3", "20250703", "03/07/2025", "3/7/2025", "2025年7月3日"}) {
    const auto read = writtenDate(date);
    ASSERT_TRUE(read) << date;
    EXPECT_EQ(std::tuple(read->year, read->month, read->day), std::tuple(2025, 7, 3)) << date;
    // dayFirst is set exactly when the first slash sits at index 1 or 2, that is, a day written
    // before the month as in "03/07/2025". "2025/7/3" has its slash at 4.
    EXPECT_EQ(read->dayFirst, std::string_view(date).find('/') == 1 || std::string_view(date).find('/') == 2);
  }
  // A date without a year reads with year 0. The draw id then supplies the year, as the
  // pasted-line cases show.
  const auto yearless = writtenDate("7月3日");
  ASSERT_TRUE(yearless);
  EXPECT_EQ(std::tuple(yearless->year, yearless->month, yearless->day), std::tuple(0, 7, 3));
  for (const char* notDate : {"2025-07/03", "07/2025", "2025072", "03-07-2025", "7月3"})
    EXPECT_FALSE(writtenDate(notDate)) << notDate;

  // Numbers may be split by commas, blanks, dashes, 、 or "+". An empty piece, a semicolon, three
  // digits or a letter makes the whole text fail.
  const std::vector<int> six = {7, 17, 24, 35, 37, 45};
  for (const char* numbers : {"7,17,24,35,37,45", "07 17 24 35 37 45", "7-17-24-35-37-45", "07、17、24、35、37、45"})
    EXPECT_EQ(writtenNumbers(numbers), six) << numbers;
  EXPECT_EQ(writtenNumbers("45+12"), (std::vector<int>{45, 12}));
  for (const char* notNumbers : {"7,,17", "7;17", "107", "7a"}) EXPECT_FALSE(writtenNumbers(notNumbers)) << notNumbers;
}

}  // namespace
}  // namespace zanpo
