#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/text/gb18030.h"
#include "tests/cli/run_cli.h"
#include "tests/support/record_file_generator.h"

namespace zanpo {
namespace {

const std::string kFixture = ZANPO_FIXTURES "/records_2014_2015.Kiv";

std::vector<std::vector<std::string>> table(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

TEST(CliRecords, EncodeThenDecodeGivesTheTextBackByteForByte) {
  std::string history;
  for (const auto& line : test::generateRecordLines({2010, 2015})) history += gb18030ToUtf8(line).value() + "\r\n";
  const std::string texts[] = {
      history,
      "2015018 20150208 01 12 23 34 45 06 49 羊 火",
      "a\r\n\r\nb\nc\r",
      "",
  };
  for (const auto& text : texts) {
    const auto encoded = test::runCli({"records", "encode"}, text);
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    EXPECT_EQ(encoded.out.size(), utf8ToGb18030(text).value().size());
    const auto decoded = test::runCli({"records", "decode", test::writeTemporary("encoded.Kiv", encoded.out)});
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, text);
  }
  // The maker's side of the format: what the server would send.
  EXPECT_EQ(test::runCli({"records", "encode"}, history).out,
            test::recordFileBytes(test::generateRecordLines({2010, 2015})));
}

TEST(CliRecords, RowsHaveEightOrNineteenColumns) {
  const auto brief = test::runCli({"records", "rows", kFixture});
  const auto detailed = test::runCli({"records", "rows", kFixture, "--detailed"});
  ASSERT_EQ(brief.status, 0) << brief.err;
  ASSERT_EQ(detailed.status, 0) << detailed.err;
  const auto briefRows = table(brief.out);
  const auto detailedRows = table(detailed.out);
  ASSERT_EQ(briefRows.size(), 313u);
  ASSERT_EQ(detailedRows.size(), 313u);
  for (std::size_t i = 0; i < briefRows.size(); ++i) {
    ASSERT_EQ(briefRows[i].size(), 8u);
    ASSERT_EQ(detailedRows[i].size(), 19u);
    EXPECT_EQ(briefRows[i][0], std::to_string(i + 1));
    EXPECT_EQ(std::vector<std::string>(detailedRows[i].begin(), detailedRows[i].begin() + 8), briefRows[i]);
    EXPECT_EQ(briefRows[i][5].size(), 2u);
  }
  EXPECT_EQ(detailedRows.back()[1], "2015157");
}

TEST(CliQuery, ListsMatchingRecordsAndTheirNextIssues) {
  struct Case {
    std::vector<std::string> args;
    std::size_t rows;
    std::string column1Prefix, column1Suffix;
  };
  const Case cases[] = {
      {{"018"}, 2, "201", "018"},
      {{"018", "--next"}, 4, "201", ""},
      {{"2014", "--next"}, 156, "2014", ""},
      {{"157", "--next", "--detailed"}, 1, "2015157", ""},
      {{"8"}, 0, "", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"query", kFixture};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = test::runCli(args);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = table(result.out);
    ASSERT_EQ(rows.size(), c.rows) << c.args[0];
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i][0], std::to_string(i + 1));
      EXPECT_TRUE(rows[i][1].starts_with(c.column1Prefix)) << rows[i][1];
      EXPECT_TRUE(rows[i][1].ends_with(c.column1Suffix)) << rows[i][1];
    }
  }
}

TEST(CliRecords, BadInputIsOneLineOnStandardErrorAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"records", "decode", "/no/such/file.Kiv"},
      {"records", "rows", "/no/such/file.Kiv"},
      {"query", "/no/such/file.Kiv", "08"},
      {"records"},
      {"records", "shuffle", kFixture},
      {"records", "rows", kFixture, "--wide"},
      {"query", kFixture},
  };
  for (const auto& args : cases) {
    const auto result = test::runCli(args);
    EXPECT_EQ(result.status, 2) << args.back();
    EXPECT_TRUE(result.out.empty()) << args.back();
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}

}  // namespace
}  // namespace zanpo
