#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

#include "io/http.h"
#include "io/record_store.h"
#include "tests/io/support/failing_renames.h"
#include "tests/io/support/files_in_the_way.h"
#include "tests/io/support/record_answers.h"
#include "tests/io/support/temp_files.h"
#include "tests/io/support/test_server.h"
#include "tests/io/support/wait.h"

namespace zanpo {
namespace {

using Result = RecordStore::UpdateResult;
using Restore = RecordStore::RestoreResult;
using test::Response;
using Bytes = std::optional<QByteArray>;  // nothing: no such file

const QByteArray kOld = test::recordAnswer(400, "2015017");
const QByteArray kBackup = test::recordAnswer(300, "2015016");
const QByteArray kNew = test::recordAnswer(500, "2015018");
const QByteArray kNewer = test::recordAnswer(600, "2015019");

class RecordStoreTest : public ::testing::Test {
 protected:
  RecordStoreTest() { http.setTimeout(300); }

  RecordStore store(bool online = true, const QString& passPhrase = {}) {
    return RecordStore(ProgramDir(dir.path()), server.address(), passPhrase, http, [online] { return online; });
  }

  void place(const Bytes& current, const Bytes& backup) {
    for (const auto& [path, bytes] : {std::pair{currentPath(), current}, {backupPath(), backup}}) {
      QFile::remove(path);
      if (bytes) test::writeBytes(path, *bytes);
    }
  }

  // Runs one update against `answer` and returns its result.
  Result update(RecordStore& records, const Response& answer, int* checkingCount = nullptr) {
    server.serve(QString::fromUtf8(RecordStore::kResourcePath), answer);
    QSignalSpy checking(&records, &RecordStore::checking);
    QSignalSpy updated(&records, &RecordStore::updated);
    records.update();
    const Result result = test::waitFor(updated).value(0).value<Result>();
    if (checkingCount) *checkingCount = int(checking.size());
    return result;
  }

  void expectFiles(const Bytes& current, const Bytes& backup) {
    EXPECT_EQ(test::readBytes(currentPath()), current) << "record file";
    EXPECT_EQ(test::readBytes(backupPath()), backup) << "backup";
    // No temporary file is left behind.
    EXPECT_EQ(test::namesIn(dir.path()).size(), int(current.has_value()) + int(backup.has_value()));
  }

  QString currentPath() const { return dir.filePath(QString::fromUtf8(RecordStore::kFileName)); }
  QString backupPath() const { return dir.filePath(QString::fromUtf8(RecordStore::kBackupName)); }

  QTemporaryDir dir;
  test::TestServer server;
  Http http;
};

TEST_F(RecordStoreTest, UpdateOutcomesAndFiles) {
  const QByteArray length1308 = test::recordAnswer(RecordStore::kRefusedLength, "2015018");
  const QByteArray length1309 = test::recordAnswer(RecordStore::kRefusedLength + 1, "2015018");
  const QByteArray length1307 = test::recordAnswer(RecordStore::kRefusedLength - 1, "2015018");
  // The length counts up to the first zero byte only: what follows it does
  // not save a 1308-byte answer.
  const QByteArray length1308ThenZero = length1308 + QByteArray(1, '\0') + "more";
  const QByteArray foreign = test::recordAnswer(500, "2015018", recordKey("另一个密钥"));
  const std::string goodLine = recordCipher(kNew.toStdString()).substr(0, 45);
  const auto enciphered = [](const std::string& text) { return QByteArray::fromStdString(recordCipher(text)); };
  const QByteArray thenHtml = enciphered(goodLine + test::htmlErrorPage().toStdString());
  const QByteArray thenZeros = enciphered(goodLine + std::string(300, '\0'));
  const QByteArray sameNewest = test::recordAnswer(700, "2015018");
  struct Case {
    const char* name;
    bool online;
    Response answer;
    Bytes current, backup;
    Result result;
    Bytes currentAfter, backupAfter;
  };
  const Case cases[] = {
      {"offline", false, Response::ok(kNew), kOld, {}, Result::Offline, kOld, {}},
      {"first update makes the backup", true, Response::ok(kNew), kOld, {}, Result::Replaced, kNew, kOld},
      {"an existing backup is kept", true, Response::ok(kNew), kOld, kBackup, Result::Replaced, kNew, kBackup},
      {"no record file yet: nothing to back up", true, Response::ok(kNew), {}, {}, Result::Replaced, kNew, {}},
      {"1308 bytes refused", true, Response::ok(length1308), kOld, kBackup, Result::Refused, kOld, kBackup},
      {"1308 bytes before a zero byte refused", true, Response::ok(length1308ThenZero), kOld, {}, Result::Refused, kOld, {}},
      {"1309 bytes stored", true, Response::ok(length1309), kOld, {}, Result::Replaced, length1309, kOld},
      {"1307 bytes stored", true, Response::ok(length1307), kOld, {}, Result::Replaced, length1307, kOld},
      {"HTML page with 200", true, Response::ok(test::htmlErrorPage()), kOld, {}, Result::Refused, kOld, {}},
      {"HTML page with 404", true, Response::withStatus(404, test::htmlErrorPage()), kOld, {}, Result::Refused, kOld, {}},
      {"empty answer", true, Response::ok({}), kOld, kBackup, Result::Refused, kOld, kBackup},
      {"answer cut short", true, Response::cutShort(kNew), kOld, {}, Result::Refused, kOld, {}},
      {"silent server", true, Response::slow(), kOld, {}, Result::Refused, kOld, {}},
      {"file for another key", true, Response::ok(foreign), kOld, {}, Result::Refused, kOld, {}},
      {"good line then an HTML page", true, Response::ok(thenHtml), kOld, kBackup, Result::Refused, kOld, kBackup},
      {"good line then zero bytes", true, Response::ok(thenZeros), kOld, {}, Result::Refused, kOld, {}},
      {"history ending before the current file", true, Response::ok(kOld), kNew, {}, Result::Refused, kNew, {}},
      {"same newest draw is stored", true, Response::ok(sameNewest), kNew, {}, Result::Replaced, sameNewest, kNew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.current, c.backup);
    RecordStore records = store(c.online);
    int checking = 0;
    EXPECT_EQ(update(records, c.answer, &checking), c.result);
    EXPECT_EQ(checking, c.online ? 1 : 0);
    expectFiles(c.currentAfter, c.backupAfter);
  }
}

// A small cap stands in for 64 MiB: an answer over it is refused and
// nothing changes; one at the cap is stored.
TEST_F(RecordStoreTest, AnAnswerOverTheCapChangesNothing) {
  place(kOld, {});
  RecordStore records = store();
  records.setMaxRecordBytes(kNew.size() - 1);
  EXPECT_EQ(update(records, Response::ok(kNew)), Result::Refused);
  expectFiles(kOld, {});
  records.setMaxRecordBytes(kNew.size());
  EXPECT_EQ(update(records, Response::ok(kNew)), Result::Replaced);
  expectFiles(kNew, kOld);
}

TEST_F(RecordStoreTest, InterruptedWritesLoseNothing) {
  struct Case {
    const char* name;
    Bytes backup;
    QString failingTarget;
  };
  const Case cases[] = {
      {"record file write, no backup before", {}, currentPath()},
      {"record file write, backup before", kBackup, currentPath()},
      {"backup write", {}, backupPath()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(kOld, c.backup);
    RecordStore records = store();
    test::FailingRenames killed([&](const QString& target) { return target == c.failingTarget; });
    EXPECT_EQ(update(records, Response::ok(kNew)), Result::WriteFailed);
    expectFiles(kOld, c.backup);
  }
}

TEST_F(RecordStoreTest, UpdateAndRestoreSequences) {
  struct Step {
    char action;  // 'u': update to the answer, 'r': restore
    QByteArray answer;
    int result;  // a Result for 'u', a Restore for 'r'
    Bytes currentAfter, backupAfter;
  };
  struct Case {
    const char* name;
    Bytes current, backup;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"two updates: the backup holds the file from before the first",
       kOld, {},
       {{'u', kNew, int(Result::Replaced), kNew, kOld}, {'u', kNewer, int(Result::Replaced), kNewer, kOld}}},
      {"update, restore, update: the restore consumed the backup",
       kOld, {},
       {{'u', kNew, int(Result::Replaced), kNew, kOld},
        {'r', {}, int(Restore::Restored), kOld, {}},
        {'u', kNewer, int(Result::Replaced), kNewer, kOld}}},
      {"restore twice",
       kOld, kBackup,
       {{'r', {}, int(Restore::Restored), kBackup, {}}, {'r', {}, int(Restore::NoBackup), kBackup, {}}}},
      {"restore without any file", {}, {}, {{'r', {}, int(Restore::NoBackup), {}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.current, c.backup);
    RecordStore records = store();
    for (const Step& s : c.steps) {
      if (s.action == 'u')
        EXPECT_EQ(int(update(records, Response::ok(s.answer))), s.result);
      else
        EXPECT_EQ(int(records.restore()), s.result);
      expectFiles(s.currentAfter, s.backupAfter);
    }
  }
}

TEST_F(RecordStoreTest, FailedRestoreKeepsBothFiles) {
  place(kOld, kBackup);
  test::FailingRenames killed([](const QString&) { return true; });
  EXPECT_EQ(store().restore(), Restore::Failed);
  expectFiles(kOld, kBackup);
}

TEST_F(RecordStoreTest, ReadsWithTheConfiguredPassPhrase) {
  const QString passPhrase = QString::fromUtf8("另一个密钥");
  const QByteArray file = test::recordAnswer(200, "2015018", recordKey(passPhrase.toStdString()));
  place(file, {});
  const RecordRead read = store(true, passPhrase).read();
  EXPECT_FALSE(read.unreadable());
  ASSERT_FALSE(read.lines.empty());
  EXPECT_EQ(read.lines.front().substr(0, 16), "2015018 20150208");
  EXPECT_EQ(read.lines, readRecordFile(file.toStdString(), recordKey(passPhrase.toStdString())));
  QFile::remove(currentPath());
  EXPECT_TRUE(store().read().lines.empty());
  EXPECT_FALSE(store().read().unreadable());
}

// Whatever stands under the record file's name, the read returns at once:
// only a regular file up to the cap is read, anything else says why not.
TEST_F(RecordStoreTest, OnlyARegularFileUpToTheCapIsRead) {
  const qint64 cap = kOld.size();
  for (const test::FileInTheWay& thing : test::filesInTheWay()) {
    SCOPED_TRACE(thing.name);
    place({}, {});
    thing.make(currentPath(), cap);
    RecordStore records = store();
    records.setMaxRecordBytes(cap);
    const RecordRead read = records.read();
    EXPECT_EQ(read.problem, thing.problem);
    EXPECT_TRUE(read.lines.empty());
    QFile::remove(currentPath());
    QDir().rmdir(currentPath());
  }
  place(kOld, {});
  RecordStore records = store();
  records.setMaxRecordBytes(cap);
  EXPECT_EQ(records.read().lines, readRecordFile(kOld.toStdString()));
}

TEST_F(RecordStoreTest, WrittenLinesAreEncipheredAfterTheBackupOfTheUpdateRule) {
  const QString passPhrase = QString::fromUtf8("另一个密钥");
  const RecordLines merged = readRecordFile(kNew.toStdString());
  const RecordLines more = readRecordFile(kNewer.toStdString());
  place(kOld, {});
  {
    test::FailingRenames killed([&](const QString& target) { return target == currentPath(); });
    EXPECT_FALSE(store(true, passPhrase).write(merged));
    expectFiles(kOld, {});
  }
  EXPECT_TRUE(store(true, passPhrase).write(merged));
  EXPECT_EQ(store(true, passPhrase).read().lines, merged);
  EXPECT_EQ(test::readBytes(backupPath()), kOld);
  // A second change keeps the backup from before the first.
  EXPECT_TRUE(store(true, passPhrase).write(more));
  EXPECT_EQ(store(true, passPhrase).read().lines, more);
  EXPECT_EQ(test::readBytes(backupPath()), kOld);
}

}  // namespace
}  // namespace zanpo
