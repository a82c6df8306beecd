#include "core/text/csv.h"

#include <gtest/gtest.h>

#include <vector>

namespace zanpo {
namespace {

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{"序号", "01 06 12 ", ""}, "序号,01 06 12 ,\r\n"},
      {{"a,b"}, "\"a,b\"\r\n"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
      {{"two\r\nlines", "x\ny"}, "\"two\r\nlines\",\"x\ny\"\r\n"},
      {{}, "\r\n"},
  };
  for (const auto& [fields, row] : cases) EXPECT_EQ(csvRow(fields), row);
}

}  // namespace
}  // namespace zanpo
