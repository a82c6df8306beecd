#include "core/text/table_text.h"

#include <gtest/gtest.h>

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

using Fields = std::vector<std::string>;

TEST(TableText, TheSeparatorIsTheOneMostLinesHave) {
  const std::pair<std::string, FieldSeparator> cases[] = {
      {"a\tb,c\nd\te\n", FieldSeparator::Tab},
      {"a;b,c\nd;e\n", FieldSeparator::Semicolon},
      {"a,b\nc,d\n", FieldSeparator::Comma},
      // Commas within quotes do not count.
      {"\"7,17\" 24\n2025 x\n2025 y\n", FieldSeparator::Blanks},
      // A title line above a table does not decide it.
      {"开奖结果\na,b\nc,d\n", FieldSeparator::Comma},
  };
  for (const auto& [text, separator] : cases) EXPECT_EQ(tableRows(text).separator, separator) << text;
}

TEST(TableText, QuotedFieldsHoldSeparatorsQuotesAndLineBreaksAndRowsKeepTheirLines) {
  const Table table = tableRows("h1,h2\r\n\r\n\"a,b\", \"say \"\"hi\"\"\" \r\n\"two\nlines\",x\r\n,\r\nlast,\"\"");
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.rows[0].line, 1);
  EXPECT_EQ(table.rows[1].line, 3);
  EXPECT_EQ(table.rows[1].fields, (Fields{"a,b", "say \"hi\""}));
  EXPECT_EQ(table.rows[2].line, 4);
  EXPECT_EQ(table.rows[2].fields, (Fields{"two\nlines", "x"}));
  // The row of empty fields on line 6 is left out like a blank line.
  EXPECT_EQ(table.rows[3].line, 7);
  EXPECT_EQ(table.rows[3].fields, (Fields{"last", ""}));
}

TEST(TableText, BlankSeparatedTextSplitsAtAnyRunOfBlanks) {
  // Spaces, a no-break space and an ideographic space.
  const Table table = tableRows("2025072  07 17\u00a024\u300035 \r\n\n  x y\n");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].fields, (Fields{"2025072", "07", "17", "24", "35"}));
  EXPECT_EQ(table.rows[1].line, 3);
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
