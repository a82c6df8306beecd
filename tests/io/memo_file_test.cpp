#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "io/gb18030_qt.h"
#include "io/memo_file.h"
#include "tests/io/support/failing_renames.h"
#include "tests/io/support/temp_files.h"

namespace zanpo {
namespace {

using test::readBytes;
using test::writeBytes;

const LocalDateTime kMoment{2015, 2, 8, 9, 5, 3};
const LocalDateTime kLater{2015, 2, 8, 9, 5, 4};

class MemoFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  MemoFile memo{ProgramDir(dir.path())};
};

TEST_F(MemoFileTest, LoadsGb18030TextAndMissingFileIsEmpty) {
  EXPECT_EQ(memo.load(), QString());
  const QString text = QString::fromUtf8("红波\r\n01 13 25");
  writeBytes(memo.path(), toGb18030(text));
  EXPECT_EQ(memo.load(), text);
}

TEST_F(MemoFileTest, BackupNameCarriesTheDateTimeText) {
  EXPECT_EQ(QFileInfo(memo.backupPath(kMoment)).fileName(),
            QString::fromUtf8("备忘录(2015年2月8日9时5分3秒--备份).txt"));
}

TEST_F(MemoFileTest, SavesWithAndWithoutBackup) {
  struct Save {
    const char* text;
    bool backup;
    LocalDateTime at;
  };
  struct Case {
    const char* name;
    std::vector<Save> saves;
    const char* memoAfter;
    // Backups expected afterwards: moment and content.
    std::vector<std::pair<LocalDateTime, const char*>> backups;
  };
  const Case cases[] = {
      {"first save with backup and no file: no backup", {{"一", true, kMoment}}, "一", {}},
      {"backup keeps the file as it was",
       {{"一", false, kMoment}, {"二", true, kLater}},
       "二",
       {{kLater, "一"}}},
      {"second save in the same second cannot back up and still saves",
       {{"一", false, kMoment}, {"二", true, kLater}, {"三", true, kLater}},
       "三",
       {{kLater, "一"}}},
      {"without backup nothing else is written",
       {{"一", false, kMoment}, {"二", false, kLater}},
       "二",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir caseDir;
    const MemoFile file{ProgramDir(caseDir.path())};
    for (const Save& s : c.saves) EXPECT_TRUE(file.save(QString::fromUtf8(s.text), s.backup, s.at));
    EXPECT_EQ(readBytes(file.path()), toGb18030(QString::fromUtf8(c.memoAfter)));
    QStringList expectedNames{QFileInfo(file.path()).fileName()};
    for (const auto& [moment, content] : c.backups) {
      EXPECT_EQ(readBytes(file.backupPath(moment)), toGb18030(QString::fromUtf8(content)));
      expectedNames << QFileInfo(file.backupPath(moment)).fileName();
    }
    expectedNames.sort();
    EXPECT_EQ(test::namesIn(caseDir.path()), expectedNames);
  }
}

TEST_F(MemoFileTest, FailedSaveIsReportedAndThePreviousFileSurvives) {
  ASSERT_TRUE(memo.save(QStringLiteral("old"), false, kMoment));
  {
    test::FailingRenames killed([&](const QString& target) { return target == memo.path(); });
    EXPECT_FALSE(memo.save(QStringLiteral("new"), true, kLater));
  }
  EXPECT_EQ(readBytes(memo.path()), QByteArray("old"));

  const MemoFile nowhere{ProgramDir(dir.filePath(QStringLiteral("missing")))};
  EXPECT_FALSE(nowhere.save(QStringLiteral("text"), true, kMoment));
}

}  // namespace
}  // namespace zanpo
