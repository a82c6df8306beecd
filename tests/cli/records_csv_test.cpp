#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text/gb18030.h"
#include "tests/cli/run_cli.h"
#include "tests/support/csv_reader.h"
#include "tests/support/record_file_generator.h"

namespace zanpo {
namespace {

const std::string kFixture = ZANPO_FIXTURES "/records_2014_2015.Kiv";
const std::string kBom = "\xEF\xBB\xBF";

std::vector<std::vector<std::string>> readCsv(std::string_view text) {
  auto rows = test::readCsv(text);
  EXPECT_TRUE(rows.has_value()) << "the last row does not end in CR LF";
  return rows.value_or(std::vector<std::vector<std::string>>{});
}

std::vector<std::vector<std::string>> readTsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    rows.emplace_back();
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      rows.back().push_back(line.substr(start, tab - start));
    rows.back().push_back(line.substr(start));
  }
  return rows;
}

TEST(CliRecordsCsv, TheGridWithItsHeadersReadsBackEqual) {
  for (const bool detailed : {false, true}) {
    std::vector<std::string> args = {"records", "csv", kFixture};
    std::vector<std::string> rowArgs = {"records", "rows", kFixture};
    if (detailed) {
      args.push_back("--detailed");
      rowArgs.push_back("--detailed");
    }
    const auto csv = test::runCli(args);
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_TRUE(csv.out.starts_with(kBom));
    const auto rows = readCsv(std::string_view(csv.out).substr(kBom.size()));
    const auto grid = readTsv(test::runCli(rowArgs).out);
    ASSERT_EQ(rows.size(), grid.size() + 1);
    const std::vector<std::string> brief = {"序号",       "年份/期数", "开奖日期", "大小序平码",
                                            "落球序平码", "特别号码",  "特肖",     "五行"};
    ASSERT_EQ(rows[0].size(), detailed ? 19u : 8u);
    EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 8), brief);
    EXPECT_EQ(rows[0].back(), detailed ? "家野" : "五行");
    for (std::size_t i = 0; i < grid.size(); ++i) EXPECT_EQ(rows[i + 1], grid[i]) << i;
    // The picture column as the special number's two digits.
    EXPECT_EQ(rows.back()[5].size(), 2u);
  }
}

TEST(CliRecordsCsv, FieldsWithCommasOrQuotesAreQuoted) {
  // The separators between the drawn Numbers are not part of the format: a
  // file may well use commas there.
  const std::string path = testing::TempDir() + "commas.Kiv";
  std::ofstream(path, std::ios::binary) << test::recordFileBytes(
      {*utf8ToGb18030("2015018 20150208 01,12,23,34,45,06 49 羊 火"), "", *utf8ToGb18030("2015019 20150210 01\"12 23")});
  const auto csv = test::runCli({"records", "csv", path});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.out.find("\r\n1,2015018,20150208,01 06 12 23 34 45 ,\"01,12,23,34,45,06\",49,羊,火\r\n"),
            std::string::npos)
      << csv.out;
  const auto rows = readCsv(std::string_view(csv.out).substr(kBom.size()));
  ASSERT_EQ(rows.size(), 4u);
  // The empty line keeps its place as an empty row, as in the grid.
  EXPECT_EQ(rows[2], std::vector<std::string>(8));
  EXPECT_EQ(rows[3][4], "01\"12 23");
  EXPECT_NE(csv.out.find(",\"01\"\"12 23\","), std::string::npos);
}

TEST(CliRecordsCsv, AMissingFileIsOneLineAndStatusTwo) {
  test::expectRefused({"records", "csv", "/no/such/file.Kiv"});
  test::expectRefused({"records", "csv", kFixture, "--wide"});
}

}  // namespace
}  // namespace zanpo
