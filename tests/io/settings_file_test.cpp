/*
 * Tests SettingsFile, which reads and writes a sectioned key=value file kept in GB18030 with CR LF
 * line ends. Each test writes raw bytes into its own temporary directory, calls read, readBool,
 * readNumber, write or restoreDefaults, and compares the results and the bytes left on disk.
 * Expected bytes are built by encoding UTF-8 literals, so expectations compare encoded bytes, not
 * text. Support hooks make renames or reads fail, to check that a failed write reports false and
 * leaves the previous file untouched.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sys/stat.h>
#include <thread>

#include "io/gb18030_qt.h"
#include "io/read_file.h"
#include "io/settings_file.h"
#include "tests/io/support/failing_renames.h"
#include "tests/io/support/temp_files.h"

namespace zanpo {
namespace {

using test::readBytes;
using test::writeBytes;

// Takes the conversion's value unchecked, so every literal passed here must be encodable in
// GB18030.
QByteArray gb(const char* utf8) { return toGb18030(QString::fromUtf8(utf8)).value(); }
QString q(const char* utf8) { return QString::fromUtf8(utf8); }

class SettingsFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Members initialize in declaration order, so dir must stay above path and path above settings;
  // otherwise the path would be built from an unconstructed directory.
  QString path = dir.filePath(QString::fromUtf8(SettingsFile::kFileName));
  SettingsFile settings{path};
};

TEST_F(SettingsFileTest, ReadsTrimmedValuesAndTypedForms) {
  // Mixes CR LF with bare LF lines and pads keys and values with spaces, so the rows below check
  // that both line ends parse and that surrounding whitespace is trimmed.
  writeBytes(path, gb("[软件设置参数]\r\n"
                      " 置顶 =  是  \r\n"
                      "风格=绿色\r\n"
                      "显示=真\r\n"
                      "[开奖记录参数]\r\n"
                      "字体颜色=16711680\r\n"
                      "字体大小=12磅\r\n"
                      "[备忘录参数]\n"  // a line end written by another tool
                      "字体颜色=abc\n"
                      "字体大小=\n"));
  struct Case {
    const char* section;
    const char* key;
    const char* text;
    bool flag;
    int number;
  };
  // readBool is true only for 真 here, while 是 reads false. readNumber takes leading digits, so 12磅
  // gives 12 and abc gives 0. Absent keys and sections read as empty, false and 0.
  const Case cases[] = {
      {"软件设置参数", "置顶", "是", false, 0},
      {"软件设置参数", "风格", "绿色", false, 0},
      {"软件设置参数", "显示", "真", true, 0},
      {"软件设置参数", "排列", "", false, 0},            // absent key
      {"统计器", "统计时过滤括号内容", "", false, 0},   // absent section
      {"开奖记录参数", "字体颜色", "16711680", false, 16711680},
      {"开奖记录参数", "字体大小", "12磅", false, 12},  // leading digits
      {"备忘录参数", "字体颜色", "abc", false, 0},      // same key, other section
      {"备忘录参数", "字体大小", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(settings.read(q(c.section), q(c.key)), q(c.text));
    EXPECT_EQ(settings.readBool(q(c.section), q(c.key)), c.flag);
    EXPECT_EQ(settings.readNumber(q(c.section), q(c.key)), c.number);
  }
}

TEST_F(SettingsFileTest, MissingFileReadsEmpty) {
  EXPECT_EQ(settings.read(q("软件设置参数"), q("置顶")), QString());
  EXPECT_FALSE(settings.readBool(q("软件设置参数"), q("置顶")));
  // A read must not create the file.
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SettingsFileTest, WritesInPlaceAtSectionEndOrAsNewSectionKeepingEverythingElse) {
  struct Case {
    const char* name;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  // Each row starts from the given bytes, or from no file, and lists the exact bytes after one
  // write. Existing lines keep their order. A new key goes after the section's last key line and
  // before any blank line. A missing section is appended at the end.
  const Case cases[] = {
      {"first write creates the file", nullptr, "开奖网址", "网址1", "http://a.example/",
       "[开奖网址]\r\n网址1=http://a.example/\r\n"},
      {"value replaced in place, unknown keys kept",
       "[软件设置参数]\r\n未知=1\r\n风格=蓝色\r\n置顶=真\r\n", "软件设置参数", "风格", "银色",
       "[软件设置参数]\r\n未知=1\r\n风格=银色\r\n置顶=真\r\n"},
      {"key added after the section's last line, before the blank and the next section",
       "[统计器]\r\n甲=1\r\n\r\n[其他]\r\n乙=2\r\n", "统计器", "统计时过滤括号内容", "真",
       "[统计器]\r\n甲=1\r\n统计时过滤括号内容=真\r\n\r\n[其他]\r\n乙=2\r\n"},
      {"section added at the end", "[其他]\r\n乙=2\r\n", "备忘录参数", "加粗", "假",
       "[其他]\r\n乙=2\r\n[备忘录参数]\r\n加粗=假\r\n"},
      {"only the key of the named section changes",
       "[开奖记录参数]\r\n字体大小=9\r\n[备忘录参数]\r\n字体大小=10\r\n", "备忘录参数", "字体大小",
       "14", "[开奖记录参数]\r\n字体大小=9\r\n[备忘录参数]\r\n字体大小=14\r\n"},
      {"LF lines come back as CR LF", "[其他]\n乙=2\n", "其他", "乙", "3", "[其他]\r\n乙=3\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share the fixture's file, so each one starts by removing it.
    QFile::remove(path);
    if (c.before) writeBytes(path, gb(c.before));
    EXPECT_TRUE(settings.write(q(c.section), q(c.key), q(c.value)));
    EXPECT_EQ(readBytes(path), gb(c.after));
    // Reading back checks that the written line can be found again.
    EXPECT_EQ(settings.read(q(c.section), q(c.key)), q(c.value));
  }
}

TEST_F(SettingsFileTest, LongValuesAreCutToTheBufferWithoutSplittingACharacter) {
  // Three cases follow: exactly room bytes reads back whole, and one byte more is cut to room. In
  // the third, the trailing character cannot fit whole, so only the room - 1 ASCII bytes come
  // back.
  const int room = SettingsFile::kValueBufferBytes - 1;  // the last byte holds the terminator
  struct Case {
    QString value;
    qsizetype readBytes;
  };
  const Case cases[] = {
      {QString(room, QLatin1Char('a')), room},
      {QString(room + 1, QLatin1Char('a')), room},
      // 红 would occupy bytes room and room+1: it is left out whole.
      {QString(room - 1, QLatin1Char('a')) + q("红"), room - 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(settings.write(q("开奖网址"), q("网址1"), c.value));
    const QString read = settings.read(q("开奖网址"), q("网址1"));
    // Length is measured in encoded bytes because the buffer limit counts bytes, not characters.
    EXPECT_EQ(toGb18030(read).value().size(), c.readBytes);
    EXPECT_TRUE(c.value.startsWith(read));
  }
}

TEST_F(SettingsFileTest, RestoreDefaultsWritesTheSixKeysInOrderAndKeepsOthers) {
  writeBytes(path, gb("[开奖网址]\r\n网址1=http://a.example/\r\n[软件设置参数]\r\n风格=银色\r\n"));
  ASSERT_TRUE(settings.restoreDefaults());
  // The existing 风格 line is overwritten in place, the remaining defaults follow in a fixed order,
  // missing sections are appended, and 开奖网址 is left as it was.
  EXPECT_EQ(readBytes(path), gb("[开奖网址]\r\n网址1=http://a.example/\r\n"
                                "[软件设置参数]\r\n风格=蓝色\r\n置顶=真\r\n排列=号码\r\n显示=假\r\n"
                                "[开奖记录参数]\r\n开奖记录显示详细项目=假\r\n"
                                "[统计器]\r\n统计时过滤括号内容=真\r\n"));
}

// Two writers at once, as two copies of the program would be: each reads
// the file and writes it back with its key, and no key of the other is lost.
TEST_F(SettingsFileTest, TwoWritersAtOnceKeepEachOthersKeys) {
  constexpr int kKeysEach = 40;
  // Each thread builds its own SettingsFile, so the two writers share nothing but the path on
  // disk.
  const auto writeKeys = [this](const QString& section) {
    const SettingsFile own(path);
    for (int k = 0; k < kKeysEach; ++k) EXPECT_TRUE(own.writeNumber(section, QStringLiteral("键%1").arg(k), k));
  };
  std::thread first(writeKeys, q("甲"));
  std::thread second(writeKeys, q("乙"));
  first.join();
  second.join();
  for (const char* section : {"甲", "乙"})
    for (int k = 0; k < kKeysEach; ++k) EXPECT_EQ(settings.readNumber(q(section), QStringLiteral("键%1").arg(k)), k);
  // Only the settings file may remain, so any lock or temporary file used while writing has to be
  // removed.
  EXPECT_EQ(test::namesIn(dir.path()), QStringList{q(SettingsFile::kFileName)}) << "no lock file is left";
}

TEST_F(SettingsFileTest, FailedWriteIsReportedAndLeavesThePreviousFile) {
  const QByteArray before = gb("[软件设置参数]\r\n风格=蓝色\r\n");
  writeBytes(path, before);
  {
    // The predicate fails every rename while the guard is in scope, so both calls must return
    // false. The closing brace ends the fault before the file is checked.
    test::FailingRenames killed([](const QString&) { return true; });
    EXPECT_FALSE(settings.write(q("软件设置参数"), q("风格"), q("绿色")));
    EXPECT_FALSE(settings.restoreDefaults());
  }
  EXPECT_EQ(readBytes(path), before);
  // The failed rename must not leave a temporary file beside the settings file.
  EXPECT_EQ(test::namesIn(dir.path()), QStringList{QString::fromUtf8(SettingsFile::kFileName)});

  // The parent directory does not exist, so write must return false.
  const SettingsFile nowhere(dir.filePath(QStringLiteral("missing/Zanpo.ini")));
  EXPECT_FALSE(nowhere.write(q("软件设置参数"), q("风格"), q("绿色")));
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverRewritten) {
  const QByteArray before = gb("[软件设置参数]\r\n风格=蓝色\r\n排列=生肖\r\n");
  writeBytes(path, before);
  // The read fault applies to this one path only. Reads then return empty, and write and
  // restoreDefaults must refuse rather than replace the file with only the new key.
  setReadFaultForTesting([&](const QString& read) { return read == path; });
  EXPECT_EQ(settings.read(q("软件设置参数"), q("风格")), QString());
  EXPECT_FALSE(settings.write(q("软件设置参数"), q("置顶"), q("真")));
  EXPECT_FALSE(settings.restoreDefaults());
  // An empty function clears the hook, so the checks below read normally.
  setReadFaultForTesting({});
  EXPECT_EQ(readBytes(path), before);
  EXPECT_EQ(settings.read(q("软件设置参数"), q("风格")), q("蓝色"));
}

// A FIFO in the settings file's place would block the start for good.
TEST_F(SettingsFileTest, AFifoIsNeitherReadNorReplaced) {
  // Opening a named pipe for reading would wait for a writer. Both calls must return without
  // waiting, and the pipe must not be replaced by a regular file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
  EXPECT_EQ(settings.read(q("软件设置参数"), q("风格")), QString());
  EXPECT_FALSE(settings.write(q("软件设置参数"), q("风格"), q("绿色")));
  EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile());
}

// An editor's UTF-8 byte-order mark is no part of the first section's name.
TEST_F(SettingsFileTest, AByteOrderMarkIsIgnoredWhenReadingAndKeptWhenWriting) {
  // The three byte-order-mark bytes come before GB18030 content. After the write, the prefix is
  // still there and the new key follows 风格.
  writeBytes(path, "\xEF\xBB\xBF" + gb("[软件设置参数]\r\n风格=绿色\r\n"));
  EXPECT_EQ(settings.read(q("软件设置参数"), q("风格")), q("绿色"));
  ASSERT_TRUE(settings.write(q("软件设置参数"), q("置顶"), q("真")));
  EXPECT_EQ(readBytes(path), "\xEF\xBB\xBF" + gb("[软件设置参数]\r\n风格=绿色\r\n置顶=真\r\n"));
}

// Under a read-only executable directory the installed settings count until
// the first write makes the user's own copy, which then carries them along.
TEST_F(SettingsFileTest, TheInstalledFileIsReadUntilTheUsersOwnExists) {
  QTemporaryDir installed;
  const QString installedPath = QDir(installed.path()).filePath(QString::fromUtf8(SettingsFile::kFileName));
  const QByteArray installedBytes = gb("[软件设置参数]\r\n风格=银色\r\n");
  writeBytes(installedPath, installedBytes);
  // path lies in dir, the user's directory, while installedPath lies in the second directory.
  const SettingsFile users{ProgramDir(dir.path(), installed.path())};
  EXPECT_TRUE(users.exists());
  EXPECT_EQ(users.read(q("软件设置参数"), q("风格")), q("银色"));
  ASSERT_TRUE(users.write(q("软件设置参数"), q("置顶"), q("假")));
  // The first write copies the installed lines into the user's file and adds the key. The
  // installed file stays byte-for-byte the same.
  EXPECT_EQ(readBytes(path), gb("[软件设置参数]\r\n风格=银色\r\n置顶=假\r\n"));
  EXPECT_EQ(readBytes(installedPath), installedBytes);
  ASSERT_TRUE(users.write(q("软件设置参数"), q("风格"), q("蓝色")));
  // Reads now come from the user's file, so the later 蓝色 is seen and 置顶 is kept.
  EXPECT_EQ(users.read(q("软件设置参数"), q("置顶")), q("假"));
  EXPECT_EQ(users.read(q("软件设置参数"), q("风格")), q("蓝色"));
}

// Writing a name that a read cannot find again would add a line on every
// write, and a key that looks like a section header would cut its section
// in two and hide the keys after it.
TEST_F(SettingsFileTest, NamesThatCannotBeFoundAgainAreNotWritten) {
  const QByteArray before = gb("[统计器]\r\n甲=1\r\n乙=2\r\n");
  writeBytes(path, before);
  // The refused names include keys containing a bracketed header or =, names with a leading space,
  // empty names, and a section containing ]. Each write must return false and leave the bytes
  // unchanged.
  const std::pair<const char*, const char*> refused[] = {
      {"统计器", "[其他]"}, {"统计器", "甲=1"}, {"统计器", " 甲"}, {"统计器", ""},
      {"统]计器", "甲"},    {" 统计器", "甲"},  {"", "甲"},
  };
  for (const auto& [section, key] : refused) {
    SCOPED_TRACE(std::string(section) + "/" + key);
    EXPECT_FALSE(settings.write(q(section), q(key), q("3")));
    EXPECT_EQ(readBytes(path), before);
  }
}

// 癩 is B0 5D in GBK: its trail byte is "]", which must not end the name.
TEST_F(SettingsFileTest, ASectionNameWithABracketTrailByteIsFoundAgain) {
  ASSERT_TRUE(settings.write(q("癩痢"), q("甲"), q("1")));
  ASSERT_TRUE(settings.write(q("癩痢"), q("甲"), q("2")));
  // The second write must replace the line rather than append another, which needs the reader to
  // match the name written the first time.
  EXPECT_EQ(readBytes(path), gb("[癩痢]\r\n甲=2\r\n"));
  EXPECT_EQ(settings.read(q("癩痢"), q("甲")), q("2"));
}

TEST_F(SettingsFileTest, LineBreaksCannotSmuggleInKeys) {
  // The value's CR LF would start new lines, including a section header, so the write is refused
  // and no file is created.
  EXPECT_FALSE(settings.write(q("开奖网址"), q("网址1"), q("x\r\n[软件设置参数]\r\n置顶=假")));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SettingsFileTest, ServerAndRecordPassPhraseFallBackWhenAbsent) {
  // With no file, server() falls back to an https address and recordPassPhrase() to an empty
  // string.
  EXPECT_TRUE(settings.server().startsWith(QStringLiteral("https://")));
  EXPECT_EQ(settings.recordPassPhrase(), QString());
  settings.write(q("软件设置参数"), q("服务器"), q("http://127.0.0.1:8080/"));
  settings.write(q("开奖记录参数"), q("记录密钥"), q("另一个密钥"));
  // The stored server address comes back without its trailing slash.
  EXPECT_EQ(settings.server(), q("http://127.0.0.1:8080"));
  EXPECT_EQ(settings.recordPassPhrase(), q("另一个密钥"));
}

}  // namespace
}  // namespace zanpo
