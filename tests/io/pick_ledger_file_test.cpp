#include "io/pick_ledger_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "io/file_lock.h"

#include "tests/io/support/failing_renames.h"
#include "tests/io/support/temp_files.h"
#include "tests/support/record_lines_of.h"

namespace zanpo {
namespace {

using test::recordLinesOf;

const RecordLines kBefore = recordLinesOf({"2026140 20261215 01 02 03 04 05 06 07 马 金"});
const RecordLines kAfter = recordLinesOf({
    "2026140 20261215 01 02 03 04 05 06 07 马 金",
    "2026141 20261217 01 02 03 04 05 06 30 马 土",
});

class PickLedgerFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  PickLedgerFile ledger{ProgramDir(dir.path())};

  std::string file() const { return test::readBytes(ledger.path()).value_or("(none)").toStdString(); }
};

TEST_F(PickLedgerFileTest, APickIsWrittenAndMarkedOnceTheHistoryHoldsItsDraw) {
  EXPECT_TRUE(ledger.loadMarked(kBefore).entries.empty());
  ASSERT_EQ(ledger.record({"2026141", "20261217", maskOf({1, 30}), std::nullopt, "红波", 2026}, kBefore),
            PickLedgerFile::Saved::Written);
  EXPECT_EQ(file(),
            "\xEF\xBB\xBF期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数,条件,生肖年份,来源\r\n"
            "2026141,20261217,2,01 30,,,,红波,2026,\r\n");
  EXPECT_FALSE(ledger.loadMarked(kBefore).entries[0].mark);

  const PickLedgerFile::Loaded marked = ledger.loadMarked(kAfter);
  ASSERT_EQ(marked.entries.size(), 1u);
  EXPECT_TRUE(marked.entries[0].hit());
  EXPECT_EQ(file(),
            "\xEF\xBB\xBF期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数,条件,生肖年份,来源\r\n"
            "2026141,20261217,2,01 30,30,中,1,红波,2026,\r\n");
}

TEST_F(PickLedgerFileTest, AFileWithRowsThatAreNoEntryIsNeverWrittenOver) {
  const QByteArray edited = "期数,开奖日期,剩余码数,剩余号码,特码,特码结果,平码中数\r\n"
                            "2026141,20261217,2,01 30,,,\r\n"
                            "my notes\r\n";
  test::writeBytes(ledger.path(), edited);
  const PickLedgerFile::Loaded loaded = ledger.loadMarked(kAfter);
  EXPECT_FALSE(loaded.writable);
  EXPECT_TRUE(loaded.entries[0].mark);  // shown marked all the same
  EXPECT_EQ(ledger.record({"2026142", "20261219", maskOf({5})}, kAfter), PickLedgerFile::Saved::Refused);
  EXPECT_EQ(test::readBytes(ledger.path()), edited);
}

TEST_F(PickLedgerFileTest, AFailedWriteLeavesTheFileAsItWas) {
  ASSERT_EQ(ledger.record({"2026141", "20261217", maskOf({1})}, kBefore), PickLedgerFile::Saved::Written);
  const std::string before = file();
  const test::FailingRenames failing([](const QString&) { return true; });
  EXPECT_EQ(ledger.record({"2026141", "20261217", maskOf({2})}, kBefore), PickLedgerFile::Saved::Failed);
  EXPECT_EQ(file(), before);
}

// Saving again cannot help with a file the system will not let be written:
// the answer says it is read-only, and the file stays as it was.
TEST_F(PickLedgerFileTest, AReadOnlyLedgerIsNamedSo) {
  ASSERT_EQ(ledger.record({"2026141", "20261217", maskOf({1})}, kBefore), PickLedgerFile::Saved::Written);
  const std::string before = file();
  QFile::setPermissions(ledger.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  EXPECT_EQ(ledger.record({"2026142", "20261219", maskOf({2})}, kBefore), PickLedgerFile::Saved::ReadOnly);
  EXPECT_EQ(file(), before);
}

// Two program directories whose ledgers are one file through a symbolic
// link: picks saved from both at the same moment are all kept.
TEST_F(PickLedgerFileTest, PicksSavedAtOnceThroughALinkedFileAreAllKept) {
  const QTemporaryDir other;
  ASSERT_TRUE(QFile::link(ledger.path(), QDir(other.path()).filePath(PickLedgerFile::kFileName)));
  const PickLedgerFile linked{ProgramDir(other.path())};
  EXPECT_EQ(FileLock::besideFile(linked.path()), FileLock::besideFile(ledger.path()));

  constexpr int kPicks = 20;
  std::vector<std::thread> savers;
  for (int i = 0; i < kPicks; ++i)
    savers.emplace_back([&, i] {
      const PickLedgerFile& from = i % 2 ? linked : ledger;
      EXPECT_EQ(from.record({std::to_string(2026201 + i), "20261231", maskOf({i + 1})}, kBefore),
                PickLedgerFile::Saved::Written);
    });
  for (std::thread& saver : savers) saver.join();
  EXPECT_EQ(ledger.loadMarked(kBefore).entries.size(), std::size_t(kPicks));
  EXPECT_TRUE(QFileInfo(linked.path()).isSymLink());
}

}  // namespace
}  // namespace zanpo
