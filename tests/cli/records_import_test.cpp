#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/records/record_csv.h"
#include "core/records/record_file.h"
#include "core/records/record_row.h"
#include "core/text/gb18030.h"
#include "tests/cli/run_cli.h"
#include "tests/support/record_file_generator.h"

namespace zanpo {
namespace {

const std::string kTables = ZANPO_FIXTURES "/draw_tables/";

std::string readBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// A history the fixtures' draws 2025070..2025072 follow; when `conflicting`,
// it holds 2025071 with another special number.
std::string historyFile(bool conflicting) {
  std::string text;
  for (std::string_view line : test::generateRecordLines({2024, 2024})) text.append(line).append("\r\n");
  if (conflicting) text += utf8ToGb18030("2025071 20250701 02 09 18 27 36 45 34 鼠 木\r\n").value();
  return recordCipher(text);
}

// The history in this test's own file, without a backup left by an earlier run.
std::string historyInto(bool conflicting) {
  const std::string into = test::writeTemporary("开奖记录.Kiv", historyFile(conflicting));
  std::filesystem::remove(into + ".bak");
  return into;
}

std::vector<std::string> linesStartingWith(const std::string& out, const std::string& kind) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(kind + "\t")) lines.push_back(line);
  return lines;
}

// The summary line.
std::string lastLine(std::string out) {
  if (out.ends_with('\n')) out.pop_back();
  return out.substr(out.rfind('\n') + 1);
}

TEST(CliRecordsImport, NewDrawsAreWrittenAndAnImportWithNothingNewLeavesTheFileAsItWas) {
  const std::string into = historyInto(false);
  const std::string before = readBytes(into);
  const std::string table = kTables + "english_header_day_first.csv";
  const auto first = test::runCli({"records", "import", table, "--into", into, "--verbose"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(linesStartingWith(first.out, "new"),
            (std::vector<std::string>{"new\t2025070\t20250628 05 12 23 31 40 44 08",
                                      "new\t2025071\t20250701 02 09 18 27 36 45 33",
                                      "new\t2025072\t20250703 07 17 24 35 37 45 12"}));
  EXPECT_EQ(lastLine(first.out), "new 3, present 0, conflicts 0, bad rows 0: written to " + into);
  // The backup is the file before the first change.
  EXPECT_EQ(readBytes(into + ".bak"), before);
  const RecordLines lines = readRecordFile(readBytes(into));
  EXPECT_EQ(gb18030ToUtf8(lines.back()).value(), "2025072 20250703 07 17 24 35 37 45 12 马 金");

  const std::string written = readBytes(into);
  const auto fileTime = std::filesystem::last_write_time(into);
  std::filesystem::remove(into + ".bak");
  // The same draws again, from two files at once.
  const auto again = test::runCli({"records", "import", table, kTables + "gb18030_tab.txt", "--into", into});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(lastLine(again.out), "new 0, present 3, conflicts 0, bad rows 0: nothing to write");
  EXPECT_EQ(readBytes(into), written);
  EXPECT_EQ(std::filesystem::last_write_time(into), fileTime);
  EXPECT_FALSE(std::filesystem::exists(into + ".bak"));
}

TEST(CliRecordsImport, ByDefaultOnlyTheSummaryAndTheRowsThatNeedALookArePrinted) {
  const std::string into = testing::TempDir() + "quiet_开奖记录.Kiv";
  std::filesystem::remove(into);
  const RecordLines draws = test::generateRecordLines({.firstYear = 1990, .lastYear = 2030, .maxLines = 4288});
  std::string csv = recordGridCsv(draws, kBriefColumnCount);
  // One row that needs a look: the same draw again with another special number.
  const std::string last = gb18030ToUtf8(draws.back()).value();
  csv += "0," + last.substr(0, 7) + "," + last.substr(8, 8) + ",01 02 03 04 05 06,01 02 03 04 05 06,07\r\n";
  const std::string table = test::writeTemporary("4288.csv", csv);

  const auto quiet = test::runCli({"records", "import", table, "--into", into, "--dry-run"});
  EXPECT_EQ(quiet.status, 3) << quiet.err;
  EXPECT_EQ(std::count(quiet.out.begin(), quiet.out.end(), '\n'), 2) << quiet.out.substr(0, 300);
  EXPECT_EQ(linesStartingWith(quiet.out, "bad").size(), 1u);
  EXPECT_EQ(lastLine(quiet.out), "new 4288, present 0, conflicts 0, bad rows 1: nothing written (bad rows)");

  const auto verbose = test::runCli({"records", "import", table, "--into", into, "--dry-run", "--verbose"});
  EXPECT_EQ(verbose.status, 3) << verbose.err;
  EXPECT_EQ(linesStartingWith(verbose.out, "new").size(), 4288u);
  EXPECT_EQ(linesStartingWith(verbose.out, "bad").size(), 1u);
  EXPECT_EQ(lastLine(verbose.out), lastLine(quiet.out));
  EXPECT_FALSE(std::filesystem::exists(into));
}

TEST(CliRecordsImport, APlayerWithoutHistoryGetsAFileAndNoBackup) {
  const std::string into = testing::TempDir() + "no_history_开奖记录.Kiv";
  std::filesystem::remove(into);
  const auto result = test::runCli({"records", "import", kTables + "gb18030_tab.txt", "--into", into});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readRecordFile(readBytes(into)).size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(into + ".bak"));
}

TEST(CliRecordsImport, ConflictsAreNeverOverwrittenWithoutTheFlag) {
  const std::string into = historyInto(true);
  const std::string before = readBytes(into);
  const std::string table = kTables + "semicolon_english.csv";
  for (const bool dryRun : {false, true}) {
    std::vector<std::string> args = {"records", "import", table, "--into", into};
    if (dryRun) args.push_back("--dry-run");
    const auto stopped = test::runCli(args);
    EXPECT_EQ(stopped.status, 3) << stopped.err;
    EXPECT_EQ(linesStartingWith(stopped.out, "conflict"),
              (std::vector<std::string>{"conflict\t2025071\t20250701 02 09 18 27 36 45 34\t20250701 02 09 18 27 36 45 33\t" +
                                        table + "\t3"}));
    EXPECT_EQ(lastLine(stopped.out),
              "new 2, present 0, conflicts 1, bad rows 0: nothing written (conflicts: --accept-conflicts overwrites them)");
    EXPECT_EQ(readBytes(into), before);
    EXPECT_FALSE(std::filesystem::exists(into + ".bak"));
  }
  const auto dryRun = test::runCli({"records", "import", table, "--into", into, "--accept-conflicts", "--dry-run"});
  EXPECT_EQ(dryRun.status, 0) << dryRun.err;
  EXPECT_EQ(readBytes(into), before);

  const auto accepted = test::runCli({"records", "import", table, "--into", into, "--accept-conflicts"});
  EXPECT_EQ(accepted.status, 0) << accepted.err;
  EXPECT_EQ(readBytes(into + ".bak"), before);
  const RecordLines lines = readRecordFile(readBytes(into));
  EXPECT_EQ(gb18030ToUtf8(lines[lines.size() - 2]).value(), "2025071 20250701 02 09 18 27 36 45 33 鸡 金");
}

TEST(CliRecordsImport, BadRowsAreListedByFileAndLineAndStopTheImport) {
  const std::string into = historyInto(false);
  const std::string before = readBytes(into);
  const std::string table = kTables + "bad_rows.csv";
  const auto stopped = test::runCli({"records", "import", table, "--into", into});
  EXPECT_EQ(stopped.status, 3) << stopped.err;
  const auto bad = linesStartingWith(stopped.out, "bad");
  ASSERT_EQ(bad.size(), 5u);
  EXPECT_EQ(bad[0], "bad\t" + table + "\t3\t日期不存在：“2025-02-30”");
  EXPECT_TRUE(bad[4].starts_with("bad\t" + table + "\t8\t")) << bad[4];
  EXPECT_EQ(lastLine(stopped.out), "new 2, present 0, conflicts 0, bad rows 6: nothing written (bad rows)");
  EXPECT_EQ(readBytes(into), before);
}

TEST(CliRecordsImport, UnreadableInputIsRefused) {
  const std::string into = historyInto(false);
  const std::string table = kTables + "english_header_day_first.csv";
  const std::string spreadsheet = test::writeTemporary("draws.xlsx", std::string("PK\x03\x04\0\0\0\0", 8));
  const std::string foreign = test::writeTemporary("foreign.Kiv", "not enciphered records\r\n");
  const std::vector<std::vector<std::string>> refused = {
      {"records", "import", kTables + "missing.csv", "--into", into},
      {"records", "import", spreadsheet, "--into", into},
      {"records", "import", table, "--into", foreign},
  };
  for (const auto& args : refused) {
    const auto result = test::runCli(args);
    EXPECT_EQ(result.status, 2) << args[2];
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
  }
  test::expectRefused({"records", "import", table});
  test::expectRefused({"records", "import", "--into", into});
  EXPECT_EQ(readBytes(foreign), "not enciphered records\r\n");
}

}  // namespace
}  // namespace zanpo
