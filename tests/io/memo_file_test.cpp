#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
#include <optional>

#include "core/text/gb18030.h"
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

QByteArray gb(const char* utf8) { return toGb18030(QString::fromUtf8(utf8)).value(); }

TEST_F(MemoFileTest, LoadsGb18030TextAndMissingFileIsEmpty) {
  const MemoFile::Loaded missing = memo.load();
  EXPECT_EQ(missing.outcome, FileRead::Outcome::Missing);
  EXPECT_EQ(missing.text, QString());
  writeBytes(memo.path(), gb("红波\r\n01 13 25"));
  const MemoFile::Loaded loaded = memo.load();
  EXPECT_EQ(loaded.outcome, FileRead::Outcome::Read);
  EXPECT_EQ(loaded.text, QString::fromUtf8("红波\r\n01 13 25"));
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
    MemoFile file{ProgramDir(caseDir.path())};
    for (const Save& s : c.saves)
      EXPECT_EQ(file.save(QString::fromUtf8(s.text), s.backup, s.at), MemoFile::Saved::Written);
    EXPECT_EQ(readBytes(file.path()), gb(c.memoAfter));
    QStringList expectedNames{QFileInfo(file.path()).fileName()};
    for (const auto& [moment, content] : c.backups) {
      EXPECT_EQ(readBytes(file.backupPath(moment)), gb(content));
      expectedNames << QFileInfo(file.backupPath(moment)).fileName();
    }
    expectedNames.sort();
    EXPECT_EQ(test::namesIn(caseDir.path()), expectedNames);
  }
}

TEST_F(MemoFileTest, FailedSaveIsReportedAndThePreviousFileSurvives) {
  ASSERT_EQ(memo.save(QStringLiteral("old"), false, kMoment), MemoFile::Saved::Written);
  {
    test::FailingRenames killed([&](const QString& target) { return target == memo.path(); });
    EXPECT_EQ(memo.save(QStringLiteral("new"), true, kLater), MemoFile::Saved::Failed);
  }
  EXPECT_EQ(readBytes(memo.path()), QByteArray("old"));

  MemoFile nowhere{ProgramDir(dir.filePath(QStringLiteral("missing")))};
  EXPECT_EQ(nowhere.save(QStringLiteral("text"), true, kMoment), MemoFile::Saved::Failed);
}

// A memo that is there but cannot be read loads empty; saving that empty
// text, or anything else, over it would lose what the user wrote.
TEST_F(MemoFileTest, AFileThatCannotBeReadIsNeverReplaced) {
  const QByteArray content = gb("重要的备忘");
  struct Case {
    const char* name;
    std::function<void(const QString& path)> make;
  };
  const Case cases[] = {
      {"a read error", [&](const QString& path) { writeBytes(path, content); }},
      {"a conversion that fails", [&](const QString& path) { writeBytes(path, content); }},
      {"a directory", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
      // Opened for reading, a FIFO would wait for a writer forever.
      {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir caseDir;
    MemoFile file{ProgramDir(caseDir.path())};
    c.make(file.path());
    if (std::string_view(c.name) == "a read error")
      setReadFaultForTesting([&](const QString& path) { return path == file.path(); });
    if (std::string_view(c.name) == "a conversion that fails")
      setConversionFaultForTesting([](std::size_t) { return true; });
    const MemoFile::Loaded loaded = file.load();
    setReadFaultForTesting({});
    setConversionFaultForTesting({});
    EXPECT_EQ(loaded.outcome, FileRead::Outcome::Unreadable);
    EXPECT_EQ(loaded.text, QString());
    EXPECT_EQ(file.save(QString(), false, kMoment), MemoFile::Saved::RefusedUnreadable);
    EXPECT_EQ(file.save(QStringLiteral("new"), true, kLater), MemoFile::Saved::RefusedUnreadable);
    if (QFileInfo(file.path()).isFile()) EXPECT_EQ(readBytes(file.path()), content);
    EXPECT_EQ(test::namesIn(caseDir.path()).size(), QFileInfo(file.path()).isFile() ? 1 : 0);
  }
}

// Bytes that the memo would write back differently are kept once, beside the
// memo, before the first save changes them.
TEST_F(MemoFileTest, AMemoThatWouldNotComeBackTheSameIsKeptOnceBeforeTheFirstSave) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* text;
    bool kept;
  };
  const Case cases[] = {
      {"plain GB18030 comes back the same", gb("红波\r\n01"), "红波\r\n01", false},
      {"a real U+FFFD comes back the same", gb("a\uFFFDb"), "a\uFFFDb", false},
      {"an invalid byte becomes U+FFFD", QByteArray("a\x80" "b"), "a\uFFFDb", true},
      {"a cut character at the end", QByteArray("a\xBA"), "a\uFFFD", true},
      {"a UTF-8 byte-order mark is read as UTF-8", QByteArray("\xEF\xBB\xBF红波"), "红波", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir caseDir;
    MemoFile file{ProgramDir(caseDir.path())};
    writeBytes(file.path(), c.bytes);
    EXPECT_EQ(file.load().text, QString::fromUtf8(c.text));
    EXPECT_EQ(file.save(QStringLiteral("一"), false, kMoment),
              c.kept ? MemoFile::Saved::WrittenOriginalKept : MemoFile::Saved::Written);
    EXPECT_EQ(file.save(QStringLiteral("二"), false, kLater), MemoFile::Saved::Written);
    EXPECT_EQ(readBytes(file.path()), gb("二"));
    const QString original = ProgramDir(caseDir.path()).file(MemoFile::kOriginalName);
    EXPECT_EQ(readBytes(original), c.kept ? std::optional(c.bytes) : std::nullopt);
    EXPECT_EQ(file.originalPath(), c.kept ? original : QString());
  }
}

// A memo too large to edit comes as its lines, is never saved from a text,
// and what is appended is added to its file byte for byte, after the
// backup when one is asked for.
TEST_F(MemoFileTest, AMemoTooLargeToEditIsOnlyAppendedTo) {
  QByteArray large = gb("第一行\r\n");
  large += QByteArray(MemoFile::kMaxEditableBytes, 'x');
  large += "\x80";  // not GB18030: the bytes are carried over, not decoded
  writeBytes(memo.path(), large);
  const MemoFile::Loaded loaded = memo.load();
  EXPECT_EQ(loaded.outcome, FileRead::Outcome::Read);
  ASSERT_TRUE(loaded.lines);
  EXPECT_EQ(loaded.lines->count(), 2);
  EXPECT_EQ(loaded.lines->line(0), QString::fromUtf8("第一行"));
  EXPECT_EQ(loaded.text, QString());
  EXPECT_EQ(memo.save(QStringLiteral("x"), false, kMoment), MemoFile::Saved::RefusedReadOnly);
  EXPECT_EQ(readBytes(memo.path()), large);

  EXPECT_EQ(memo.append(gb("\r\n报告"), true, kMoment), MemoFile::Saved::Written);
  EXPECT_EQ(readBytes(memo.path()), large + gb("\r\n报告"));
  EXPECT_EQ(readBytes(memo.backupPath(kMoment)), large);
  {
    test::FailingRenames killed([](const QString&) { return true; });
    EXPECT_EQ(memo.append("lost", false, kLater), MemoFile::Saved::Failed);
  }
  EXPECT_EQ(readBytes(memo.path()), large + gb("\r\n报告"));
}

// An editable memo is added to only while its file holds what it was last
// read as or written with; otherwise nothing is written and the whole text
// must be saved.
TEST_F(MemoFileTest, AnEditableMemoIsAddedToOnlyWhileItsFileIsAsLastReadOrWritten) {
  writeBytes(memo.path(), gb("一"));
  ASSERT_EQ(memo.load().text, QString::fromUtf8("一"));
  EXPECT_EQ(memo.append(gb("二"), false, kMoment), MemoFile::Saved::Written);
  EXPECT_EQ(readBytes(memo.path()), gb("一二"));
  EXPECT_EQ(memo.save(QString::fromUtf8("三"), false, kMoment), MemoFile::Saved::Written);
  EXPECT_EQ(memo.append(gb("四"), false, kMoment), MemoFile::Saved::Written);
  EXPECT_EQ(readBytes(memo.path()), gb("三四"));

  writeBytes(memo.path(), gb("别处写的"));
  EXPECT_EQ(memo.append(gb("五"), false, kMoment), MemoFile::Saved::NeedsWholeSave);
  EXPECT_EQ(readBytes(memo.path()), gb("别处写的"));

  QTemporaryDir changedDir;
  MemoFile changed{ProgramDir(changedDir.path())};
  writeBytes(changed.path(), "a\x80");
  changed.load();
  EXPECT_EQ(changed.append("b", false, kMoment), MemoFile::Saved::NeedsWholeSave);
  EXPECT_EQ(readBytes(changed.path()), QByteArray("a\x80"));
}

TEST_F(MemoFileTest, AnOriginalKeptEarlierIsNotOverwritten) {
  writeBytes(ProgramDir(dir.path()).file(MemoFile::kOriginalName), "earlier");
  writeBytes(memo.path(), "a\x80");
  memo.load();
  memo.keepOriginal();
  EXPECT_EQ(memo.save(QStringLiteral("x"), false, kMoment), MemoFile::Saved::WrittenOriginalKept);
  EXPECT_EQ(readBytes(ProgramDir(dir.path()).file(MemoFile::kOriginalName)), QByteArray("earlier"));
  EXPECT_EQ(QFileInfo(memo.originalPath()).fileName(), QString::fromUtf8("备忘录(原文件2).txt"));
  EXPECT_EQ(readBytes(memo.originalPath()), QByteArray("a\x80"));
}

TEST_F(MemoFileTest, ARefusedCopyOfTheOriginalStopsTheSave) {
  writeBytes(memo.path(), "a\x80");
  memo.load();
  {
    test::FailingRenames killed([](const QString& target) { return target.contains(QStringLiteral("原文件")); });
    EXPECT_EQ(memo.save(QStringLiteral("x"), false, kMoment), MemoFile::Saved::Failed);
  }
  EXPECT_EQ(readBytes(memo.path()), QByteArray("a\x80"));
}

// Installed under a read-only directory, the memo there is read until the
// per-user one exists; it is never written.
TEST_F(MemoFileTest, TheInstalledMemoIsReadUntilTheUsersOwnExists) {
  QTemporaryDir installed;
  writeBytes(QDir(installed.path()).filePath(QString::fromUtf8(MemoFile::kFileName)), gb("安装目录"));
  MemoFile file{ProgramDir(dir.path(), installed.path())};
  EXPECT_EQ(file.load().text, QString::fromUtf8("安装目录"));
  ASSERT_EQ(file.save(QString::fromUtf8("新"), true, kMoment), MemoFile::Saved::Written);
  EXPECT_EQ(readBytes(file.path()), gb("新"));
  EXPECT_EQ(readBytes(file.backupPath(kMoment)), gb("安装目录"));
  EXPECT_EQ(readBytes(QDir(installed.path()).filePath(QString::fromUtf8(MemoFile::kFileName))), gb("安装目录"));
  MemoFile again{ProgramDir(dir.path(), installed.path())};
  EXPECT_EQ(again.load().text, QString::fromUtf8("新"));
}

// Two copies of the program with the same memo: a save never silently
// replaces what the file came to hold after this memo loaded or last saved
// it; with the caller's word it does.
TEST_F(MemoFileTest, AFileChangedOnDiskSinceItWasLoadedIsReplacedOnlyWhenTheSaveSaysSo) {
  struct Case {
    const char* name;
    std::optional<QByteArray> before;  // the file when both load; none: absent
    std::function<void(const QString& path)> meddle;
  };
  const auto otherCopySaves = [](const QString& path) {
    MemoFile other{ProgramDir(QFileInfo(path).path())};
    other.load();
    ASSERT_EQ(other.save(QString::fromUtf8("另一个窗口的"), false, kMoment), MemoFile::Saved::Written);
  };
  const Case cases[] = {
      {"another copy saved it", gb("原来"), otherCopySaves},
      {"another copy made it", std::nullopt, otherCopySaves},
      {"an editor wrote it in place", gb("原来"),
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write(gb("，又加"));
       }},
      {"it was deleted", gb("原来"), [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir caseDir;
    MemoFile file{ProgramDir(caseDir.path())};
    if (c.before) writeBytes(file.path(), *c.before);
    file.load();
    c.meddle(file.path());
    const std::optional<QByteArray> meddled = readBytes(file.path());
    EXPECT_EQ(file.save(QString::fromUtf8("本窗口的"), false, kMoment), MemoFile::Saved::RefusedChangedOnDisk);
    EXPECT_EQ(readBytes(file.path()), meddled);
    EXPECT_EQ(file.save(QString::fromUtf8("本窗口的"), true, kLater, true), MemoFile::Saved::Written);
    EXPECT_EQ(readBytes(file.path()), gb("本窗口的"));
    // Its own save is what it knows the file as now.
    EXPECT_EQ(file.save(QString::fromUtf8("本窗口的再"), false, kLater), MemoFile::Saved::Written);
    EXPECT_EQ(readBytes(file.path()), gb("本窗口的再"));
    EXPECT_FALSE(QFile::exists(file.path() + ".lock"));
  }
}

}  // namespace
}  // namespace zanpo
