#include "core/text/table_text.h"

#include <gtest/gtest.h>

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

using Fields = std::vector<std::string>;

std::vector<TableRow> allRows(std::string_view text) {
  TableRows rows(text);
  std::vector<TableRow> all;
  while (auto row = rows.next()) all.push_back(std::move(*row));
  return all;
}

TEST(TableText, TheSeparatorIsTheOneMostLinesHave) {
  const std::pair<std::string, FieldSeparator> cases[] = {
      {"a\tb,c\nd\te\n", FieldSeparator::Tab},
      {"a;b,c\nd;e\n", FieldSeparator::Semicolon},
      {"a,b\nc,d\n", FieldSeparator::Comma},
      // Commas within quotes do not count.
      {"\"7,17\" 24\n2025 x\n2025 y\n", FieldSeparator::Blanks},
      // A title line above a table does not decide it.
      {"开奖结果\na,b\nc,d\n", FieldSeparator::Comma},
      // A quote that never closes hides no separators after it.
      {"a,b\n\"c,d\ne,f\ng,h\n", FieldSeparator::Comma},
  };
  for (const auto& [text, separator] : cases) EXPECT_EQ(TableRows(text).separator(), separator) << text;
}

TEST(TableText, QuotedFieldsHoldSeparatorsQuotesAndLineBreaksAndRowsKeepTheirLines) {
  const auto rows = allRows("h1,h2\r\n\r\n\"a,b\", \"say \"\"hi\"\"\" \r\n\"two\nlines\",x\r\n,\r\nlast,\"\"");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[1].line, 3);
  EXPECT_EQ(rows[1].fields, (Fields{"a,b", "say \"hi\""}));
  EXPECT_EQ(std::tuple(rows[2].line, rows[2].lastLine, rows[2].quoteOpens, rows[2].quoteCloses), std::tuple(4, 5, 4, 5));
  EXPECT_EQ(rows[2].fields, (Fields{"two\nlines", "x"}));
  // The row of empty fields on line 6 is left out like a blank line.
  EXPECT_EQ(rows[3].line, 7);
  EXPECT_EQ(rows[3].fields, (Fields{"last", ""}));
  EXPECT_EQ(rows[3].filled, 1u);
}

TEST(TableText, AQuoteThatNeverClosesEndsItsRowAndTheNextLinesAreRowsAgain) {
  // Closed on line 4: the lines between are the quoted field's.
  const auto closed = allRows("a,b\n1,\"2,3\n4,5\n\"6\",7\n");
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_EQ(std::tuple(closed[1].line, closed[1].lastLine, closed[1].quoteOpens, closed[1].quoteCloses, closed[1].strayQuote),
            std::tuple(2, 4, 2, 4, 0));
  EXPECT_EQ(closed[1].fields, (Fields{"1", "2,3\n4,5\n6\"", "7"}));
  // A doubled quote closes nothing.
  const auto stray = allRows("a,b\n1,\"2,3\r\n4,5\"\"\n");
  ASSERT_EQ(stray.size(), 3u);
  EXPECT_EQ(std::tuple(stray[1].line, stray[1].lastLine, stray[1].strayQuote), std::tuple(2, 2, 2));
  EXPECT_EQ(stray[1].fields, (Fields{"1", "\"2,3"}));
  EXPECT_EQ(stray[2].line, 3);
  EXPECT_EQ(stray[2].fields, (Fields{"4", "5\"\""}));
}

TEST(TableText, ARowKeepsItsFirstFieldsAndCountsTheRest) {
  const std::string commas(3 * kFieldsKept, ',');
  const auto rows = allRows("a" + commas + "b\n" + commas + "\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields.size(), kFieldsKept);
  EXPECT_EQ(rows[0].filled, 3 * kFieldsKept + 1);
}

TEST(TableText, BlankSeparatedTextSplitsAtAnyRunOfBlanks) {
  // Spaces, a no-break space and an ideographic space.
  const auto rows = allRows("2025072  07 17\u00a024\u300035 \r\n\n  x y\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields, (Fields{"2025072", "07", "17", "24", "35"}));
  EXPECT_EQ(rows[1].line, 3);
}

TEST(TableText, Utf8WithOrWithoutMarkOrElseGb18030AndNoTextAtAll) {
  const std::string chinese = "期数,日期";
  EXPECT_EQ(tableTextAsUtf8(chinese), chinese);
  EXPECT_EQ(tableTextAsUtf8("\xEF\xBB\xBF" + chinese), chinese);
  EXPECT_EQ(tableTextAsUtf8(utf8ToGb18030(chinese).value()), chinese);
  EXPECT_EQ(tableTextAsUtf8(std::string("PK\x03\x04\0\0", 6)), std::nullopt);
}

}  // namespace
}  // namespace zanpo
