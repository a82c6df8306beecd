#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <set>

#include "core/text/gb18030.h"
#include "io/file_lock.h"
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

using Result = UpdateOutcome::Result;
using Restore = RecordStore::RestoreResult;
using test::Response;
using Bytes = std::optional<QByteArray>;  // nothing: no such file

// The history replaced by `lines`, whatever it holds.
RecordChange writeAll(RecordStore& records, const RecordLines& lines) {
  return records.change([&](const RecordLines&) { return std::optional(lines); });
}

// Each newer history holds the draws of the older ones.
const QByteArray kOld = test::recordAnswer(400, "2015017");
const QByteArray kBackup = test::recordAnswer(300, "2015016");
const QByteArray kNew = test::recordAnswerOfDraws(500, {"2015017", "2015018"});
const QByteArray kNewer = test::recordAnswerOfDraws(600, {"2015017", "2015018", "2015019"});

// Draws of one long history, one a day from 1 January 2010, of years of 150
// issues: those at `positions` (0 the first), oldest first; the one at
// `retold` with the special Number `special` instead of 49.
QByteArray drawsAt(const std::vector<int>& positions, int retold = -1, int special = 48) {
  std::string text;
  for (int i : positions) {
    const QDate date = QDate(2010, 1, 1).addDays(i);
    const std::string id = std::to_string((2010 + i / 150) * 1000 + i % 150 + 1);
    const std::string specialText = i == retold ? std::to_string(special) : "49";
    text += *utf8ToGb18030(id + " " + date.toString("yyyyMMdd").toStdString() + " 01 12 23 34 45 06 " + specialText +
                           " 羊 火\r\n");
  }
  return QByteArray::fromStdString(recordCipher(text));
}

// Positions `from` to `to` - 1, and those of `more` after them.
std::vector<int> positions(int from, int to, std::vector<int> more = {}) {
  std::vector<int> all;
  for (int i = from; i < to; ++i) all.push_back(i);
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// The first `count` draws.
QByteArray history(int count) { return drawsAt(positions(0, count)); }

// Every line of the enciphered files.
std::set<std::string> linesIn(std::initializer_list<Bytes> files) {
  std::set<std::string> lines;
  for (const Bytes& file : files)
    if (file)
      for (std::string_view line : readRecordFile(file->toStdString())) lines.emplace(line);
  return lines;
}

// The last `count` draws of history(total).
QByteArray newestOf(const QByteArray& enciphered, int count) {
  const RecordLines lines = readRecordFile(enciphered.toStdString());
  std::string text;
  for (std::size_t i = lines.size() - std::size_t(count); i < lines.size(); ++i) text.append(lines[i]).append("\r\n");
  return QByteArray::fromStdString(recordCipher(text));
}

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

  // Runs one update against `answer` and returns how it ended.
  UpdateOutcome updateTo(RecordStore& records, const Response& answer, int* checkingCount = nullptr) {
    server.serve(QString::fromUtf8(RecordStore::kResourcePath), answer);
    QSignalSpy checking(&records, &RecordStore::checking);
    QSignalSpy updated(&records, &RecordStore::updated);
    records.update();
    const UpdateOutcome outcome = test::waitFor(updated).value(0).value<UpdateOutcome>();
    if (checkingCount) *checkingCount = int(checking.size());
    return outcome;
  }
  Result update(RecordStore& records, const Response& answer, int* checkingCount = nullptr) {
    return updateTo(records, answer, checkingCount).result;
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
  const QByteArray length1308 = test::recordAnswerOfDraws(RecordStore::kRefusedLength, {"2015017", "2015018"});
  const QByteArray length1309 = test::recordAnswerOfDraws(RecordStore::kRefusedLength + 1, {"2015017", "2015018"});
  const QByteArray length1307 = test::recordAnswerOfDraws(RecordStore::kRefusedLength - 1, {"2015017", "2015018"});
  // The length counts up to the first zero byte only: what follows it does
  // not save a 1308-byte answer.
  const QByteArray length1308ThenZero = length1308 + QByteArray(1, '\0') + "more";
  const QByteArray foreign = test::recordAnswer(500, "2015018", recordKey("另一个密钥"));
  const std::string goodLine = recordCipher(kNew.toStdString()).substr(0, 45);
  const auto enciphered = [](const std::string& text) { return QByteArray::fromStdString(recordCipher(text)); };
  const QByteArray thenHtml = enciphered(goodLine + test::htmlErrorPage().toStdString());
  const QByteArray thenZeros = enciphered(goodLine + std::string(300, '\0'));
  const QByteArray sameNewest = test::recordAnswerOfDraws(700, {"2015017", "2015018"});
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
      {"a backup with a draw that no file holds stays", true, Response::ok(kNew), kOld, kBackup, Result::Replaced, kNew,
       kBackup},
      {"a backup whose draws the file holds gives way", true, Response::ok(kNewer), kNew, kOld, Result::Replaced, kNewer,
       kNew},
      {"the file as it stands changes nothing", true, Response::ok(kNew), kNew, kOld, Result::Replaced, kNew, kOld},
      {"no record file yet: nothing to back up", true, Response::ok(kNew), {}, {}, Result::Replaced, kNew, {}},
      {"1308 bytes refused", true, Response::ok(length1308), kOld, kBackup, Result::Refused, kOld, kBackup},
      {"1308 bytes before a zero byte refused", true, Response::ok(length1308ThenZero), kOld, {}, Result::Refused, kOld, {}},
      {"1309 bytes stored", true, Response::ok(length1309), kOld, {}, Result::Replaced, length1309, kOld},
      {"1307 bytes stored", true, Response::ok(length1307), kOld, {}, Result::Replaced, length1307, kOld},
      {"HTML page with 200", true, Response::ok(test::htmlErrorPage()), kOld, {}, Result::NotAHistory, kOld, {}},
      {"HTML page with 404", true, Response::withStatus(404, test::htmlErrorPage()), kOld, {}, Result::Refused, kOld, {}},
      {"empty answer", true, Response::ok({}), kOld, kBackup, Result::Refused, kOld, kBackup},
      {"answer cut short", true, Response::cutShort(kNew), kOld, {}, Result::Refused, kOld, {}},
      {"silent server", true, Response::slow(), kOld, {}, Result::Refused, kOld, {}},
      {"file for another key", true, Response::ok(foreign), kOld, {}, Result::NotAHistory, kOld, {}},
      {"good line then an HTML page", true, Response::ok(thenHtml), kOld, kBackup, Result::NotAHistory, kOld, kBackup},
      {"good line then zero bytes", true, Response::ok(thenZeros), kOld, {}, Result::NotAHistory, kOld, {}},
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
      {"copy of the file before the backup write", {}, RecordFiles(currentPath(), backupPath(), {}).pendingPath()},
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

// 恢复 trades the record file and its backup; an update or an import makes
// the file before it the backup, unless the backup holds a draw that neither
// the file before nor the one after holds (as after a 恢复). No sequence
// loses a line that either file ever held.
TEST_F(RecordStoreTest, NoSequenceOfUpdatesImportsAndRestoresLosesADraw) {
  const QByteArray small = history(5);           // a backup made long ago
  const QByteArray imported = history(300);      // the player's table brought in
  const QByteArray served = history(6);          // the server: no more than the small one and a draw
  const QByteArray servedLater = history(7);
  const QByteArray otherTable = drawsAt(positions(0, 5, {400, 401, 402}));
  const QByteArray retold = drawsAt(positions(0, 5), 2);  // the third draw overwritten
  const QByteArray retoldWithMore = drawsAt(positions(0, 10), 2);
  const QByteArray retoldOtherwise = drawsAt(positions(0, 5), 2, 47);
  enum Action { Update, Import, Restore };
  struct Step {
    Action action;
    QByteArray to;  // the answer, or the history the import writes
    int result;     // a Result, a RecordChange or a RestoreResult
    Bytes currentAfter, backupAfter;
  };
  struct Case {
    const char* name;
    Bytes current, backup;
    std::vector<Step> steps;
  };
  const int updated = int(Result::Replaced);
  const int imports = int(RecordChange::Made);
  const int restores = int(Restore::Restored);
  const Case cases[] = {
      {"import, then 恢复 twice: the second undoes the first",
       small, {},
       {{Import, imported, imports, imported, small},
        {Restore, {}, restores, small, imported},
        {Restore, {}, restores, imported, small}}},
      {"import, 恢复, update: the imported draws stay in the backup",
       small, {},
       {{Import, imported, imports, imported, small},
        {Restore, {}, restores, small, imported},
        {Update, served, updated, served, imported},
        {Restore, {}, restores, imported, served}}},
      {"update, import, 恢复: one step back, over the import",
       small, {},
       {{Update, served, updated, served, small},
        {Import, imported, imports, imported, served},
        {Restore, {}, restores, served, imported}}},
      {"two updates: the backup is the file before the last",
       small, {},
       {{Update, served, updated, served, small}, {Update, servedLater, updated, servedLater, served}}},
      {"恢复 from a large history to a small old backup, then an import",
       imported, small,
       {{Restore, {}, restores, small, imported},
        {Import, otherTable, imports, otherTable, imported},
        {Restore, {}, restores, imported, otherTable}}},
      {"an overwritten draw stays in the backup",
       small, {},
       {{Import, retold, imports, retold, small}, {Restore, {}, restores, small, retold}}},
      {"an overwrite that would lose a draw whichever file it kept is refused",
       small, {},
       {{Import, retoldWithMore, imports, retoldWithMore, small},
        {Restore, {}, restores, small, retoldWithMore},
        {Import, retoldOtherwise, int(RecordChange::WouldLoseDraws), small, retoldWithMore}}},
      {"an import into no file makes no backup",
       {}, {},
       {{Import, small, imports, small, {}}, {Restore, {}, int(Restore::NoBackup), small, {}}}},
      {"恢复 with no record file copies the backup", {}, small, {{Restore, {}, restores, small, small}}},
      {"恢复 without any file", {}, {}, {{Restore, {}, int(Restore::NoBackup), {}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.current, c.backup);
    RecordStore records = store();
    std::set<std::string> everHeld = linesIn({c.current, c.backup});
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.action);
      if (s.action == Update)
        EXPECT_EQ(int(update(records, Response::ok(s.to))), s.result);
      else if (s.action == Import)
        EXPECT_EQ(int(writeAll(records, readRecordFile(s.to.toStdString()))), s.result);
      else
        EXPECT_EQ(int(records.restore().result), s.result);
      expectFiles(s.currentAfter, s.backupAfter);
      const std::set<std::string> held = linesIn({test::readBytes(currentPath()), test::readBytes(backupPath())});
      EXPECT_TRUE(std::includes(held.begin(), held.end(), everHeld.begin(), everHeld.end()));
      everHeld.insert(held.begin(), held.end());
    }
  }
}

// A crash may stop a change at any rename. Before each, the history before
// the change stands whole in the record file, the backup or the copy kept
// meanwhile, and so does every draw of the backup (for 恢复, the backup
// whole); and the next look at the files finds the change either not begun
// or finished.
TEST_F(RecordStoreTest, AChangeCutShortAnywhereLosesNoHistory) {
  const QByteArray backedUp = history(4), current = history(5), imported = history(6);
  const QString pendingPath = RecordFiles(currentPath(), backupPath(), {}).pendingPath();
  const auto snapshot = [&] {
    return std::array<Bytes, 3>{test::readBytes(currentPath()), test::readBytes(backupPath()), test::readBytes(pendingPath)};
  };
  struct Case {
    const char* name;
    std::function<void(RecordStore&)> change;
    QByteArray after;  // the record file once changed
    std::vector<QByteArray> whole;
  };
  const Case cases[] = {
      {"恢复", [](RecordStore& records) { EXPECT_EQ(records.restore().result, Restore::Restored); }, backedUp,
       {current, backedUp}},
      {"import", [&](RecordStore& records) {
         EXPECT_EQ(writeAll(records, readRecordFile(imported.toStdString())), RecordChange::Made);
       }, imported, {current}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(current, backedUp);
    std::vector<std::array<Bytes, 3>> moments;
    {
      test::FailingRenames watched([&](const QString&) {
        moments.push_back(snapshot());
        return false;
      });
      RecordStore records = store();
      c.change(records);
    }
    // Between the backup's rename and the copy's removal.
    moments.push_back({test::readBytes(currentPath()), test::readBytes(backupPath()), moments.back()[2]});
    moments.push_back(snapshot());
    EXPECT_EQ(moments.size(), 5u);
    for (std::size_t m = 0; m < moments.size(); ++m) {
      SCOPED_TRACE(m);
      const auto& [inFile, inBackup, inCopy] = moments[m];
      for (const QByteArray& history : c.whole)
        EXPECT_TRUE(inFile == history || inBackup == history || inCopy == history);
      const std::set<std::string> held = linesIn({inFile, inBackup, inCopy});
      const std::set<std::string> before = linesIn({current, backedUp});
      EXPECT_TRUE(std::includes(held.begin(), held.end(), before.begin(), before.end()));

      for (const auto& [path, bytes] : {std::pair{currentPath(), inFile}, {backupPath(), inBackup}, {pendingPath, inCopy}}) {
        QFile::remove(path);
        if (bytes) test::writeBytes(path, *bytes);
      }
      store().restoreSides();
      using Files = std::pair<Bytes, Bytes>;
      const Files found{test::readBytes(currentPath()), test::readBytes(backupPath())};
      EXPECT_TRUE(found == Files(current, backedUp) || found == Files(c.after, current));
      EXPECT_FALSE(QFile::exists(pendingPath));
    }
  }
}

TEST_F(RecordStoreTest, FailedRestoreKeepsBothFiles) {
  place(kOld, kBackup);
  test::FailingRenames killed([](const QString&) { return true; });
  EXPECT_EQ(store().restore().result, Restore::Failed);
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

// Whatever stands under the record file's name or the backup's, every path
// that reads them returns at once: only a regular file up to the cap is
// read, anything else says why not and changes nothing.
TEST_F(RecordStoreTest, EveryReadOfTheFilesKeepsToRegularFilesUpToTheCap) {
  const qint64 cap = kNewer.size();
  const auto clear = [&] {
    for (const QString& path : {currentPath(), backupPath()}) {
      QFile::remove(path);
      QDir().rmdir(path);
    }
  };
  for (const test::FileInTheWay& thing : test::filesInTheWay()) {
    SCOPED_TRACE(thing.name);
    clear();
    thing.make(currentPath(), cap);
    test::writeBytes(backupPath(), kBackup);
    RecordStore records = store();
    records.setMaxRecordBytes(cap);
    const RecordRead read = records.read();
    EXPECT_EQ(read.problem, thing.problem);
    EXPECT_TRUE(read.lines.empty());
    const UpdateOutcome updated = updateTo(records, Response::ok(kNew));
    EXPECT_EQ(updated.result, Result::LocalUnreadable);
    EXPECT_EQ(updated.problem, thing.problem);
    // 恢复 would have to keep the file as the backup.
    const RecordStore::Restore stepBack = records.restore();
    EXPECT_EQ(stepBack.result, Restore::CurrentUnreadable);
    EXPECT_EQ(stepBack.problem, thing.problem);
    EXPECT_EQ(records.restoreSides().current.problem, thing.problem);
    EXPECT_EQ(test::readBytes(backupPath()), kBackup);

    clear();
    test::writeBytes(currentPath(), kOld);
    thing.make(backupPath(), cap);
    const RecordStore::Restore restored = records.restore();
    EXPECT_EQ(restored.result, Restore::Unreadable);
    EXPECT_EQ(restored.problem, thing.problem);
    EXPECT_EQ(records.restoreSides().backup.problem, thing.problem);
    EXPECT_EQ(test::readBytes(currentPath()), kOld);
  }
  clear();
  place(kOld, {});
  RecordStore records = store();
  records.setMaxRecordBytes(cap);
  EXPECT_EQ(records.read().lines, readRecordFile(kOld.toStdString()));
}

// Local file 2,000 draws, backup 500: an answer cut at the front adds
// nothing and keeps every draw; one that tells a draw otherwise keeps this
// machine's version and names it, until the player takes the server's.
TEST_F(RecordStoreTest, AnUpdateKeepsEveryLocalDraw) {
  const QByteArray local = history(2000);
  const QByteArray backup = history(500);
  struct Case {
    const char* name;
    QByteArray answer;
    std::size_t added, keptLocal;
  };
  const Case cases[] = {
      {"only the last draw", newestOf(local, 1), 0, 1999},
      {"the 3 newest draws", newestOf(local, 3), 0, 1997},
      {"the oldest 1,000", history(1000), 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(local, backup);
    RecordStore records = store();
    const UpdateOutcome outcome = updateTo(records, Response::ok(c.answer));
    EXPECT_EQ(outcome.result, Result::Replaced);
    EXPECT_EQ(outcome.added, c.added);
    EXPECT_EQ(outcome.keptLocal, c.keptLocal);
    EXPECT_TRUE(outcome.retold.empty());
    expectFiles(local, backup);
  }

  const QByteArray retold = drawsAt(positions(0, 2001), 4, 47);
  place(local, backup);
  RecordStore records = store();
  const UpdateOutcome outcome = updateTo(records, Response::ok(retold));
  EXPECT_EQ(outcome.result, Result::Replaced);
  EXPECT_EQ(outcome.added, 1u);
  ASSERT_EQ(outcome.retold.size(), 1u);
  EXPECT_EQ(outcome.retold[0].id, "2010005");
  expectFiles(history(2001), local);
  std::size_t taken = 0;
  EXPECT_EQ(records.takeFetched(outcome.retold, taken), RecordChange::Made);
  EXPECT_EQ(taken, 1u);
  expectFiles(retold, history(2001));
}

// The reproduction: two writes of the history at once, an update whose
// answer is held back by the server and an import confirmed meanwhile, in
// either order; each writes over what the other wrote, and both say so
// truthfully.
TEST_F(RecordStoreTest, TwoWritesAtOnceKeepBothWritesDraws) {
  const QByteArray local = history(300);
  const QByteArray served = history(350);
  const RecordLines importedDraws = readRecordFile(drawsAt(positions(0, 300, {1000, 1001})).toStdString());
  const auto importPlan = [&](const RecordLines& history) -> std::optional<RecordLines> {
    // The player's two draws, added to whatever the history holds now.
    RecordLines lines = history;
    for (std::size_t i = 300; i < importedDraws.size(); ++i) lines.push_back(importedDraws[i]);
    return lines;
  };
  const QByteArray both = drawsAt(positions(0, 350, {1000, 1001}));

  // The import lands while the update's answer is on its way.
  place(local, {});
  RecordStore records = store();
  server.serve(QString::fromUtf8(RecordStore::kResourcePath), Response::trickled(served, 0));
  QSignalSpy updated(&records, &RecordStore::updated);
  records.update();
  EXPECT_EQ(records.change(importPlan), RecordChange::Made);
  EXPECT_EQ(test::waitFor(updated).value(0).value<UpdateOutcome>().result, Result::Replaced);
  EXPECT_EQ(test::readBytes(currentPath()), both);

  // The update holds the history when the import comes: the import waits,
  // then adds to what the update wrote.
  place(local, {});
  QSignalSpy updatedAgain(&records, &RecordStore::updated);
  std::optional<RecordChange> importDone;
  {
    FileLock held(FileLock::besideFile(currentPath()));
    ASSERT_EQ(held.tryLock(), FileLock::Attempt::Taken);
    server.serve(QString::fromUtf8(RecordStore::kResourcePath), Response::ok(served));
    records.update();
    QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(QString::fromUtf8(RecordStore::kResourcePath)), 2, 5000);
    QThreadPool::globalInstance()->start([&] { importDone = records.change(importPlan); });
    QTest::qWait(200);
    EXPECT_TRUE(updatedAgain.isEmpty());
    EXPECT_FALSE(importDone);
  }
  EXPECT_EQ(test::waitFor(updatedAgain).value(0).value<UpdateOutcome>().result, Result::Replaced);
  QThreadPool::globalInstance()->waitForDone();
  EXPECT_EQ(importDone, RecordChange::Made);
  EXPECT_EQ(test::readBytes(currentPath()), both);
}

// A writer that takes no lock changes the file after the plan was made: the
// plan is made again over what it wrote, and nothing of it is lost.
TEST_F(RecordStoreTest, AFileChangedAfterThePlanIsPlannedAgain) {
  place(history(5), {});
  RecordStore records = store();
  int plans = 0;
  const RecordChange change = records.change([&](const RecordLines& history) -> std::optional<RecordLines> {
    if (++plans == 1) test::writeBytes(currentPath(), drawsAt(positions(0, 6)));
    RecordLines lines = history;
    lines.push_back(readRecordFile(drawsAt({500}).toStdString())[0]);
    return lines;
  });
  EXPECT_EQ(change, RecordChange::Made);
  EXPECT_EQ(plans, 2);
  EXPECT_EQ(test::readBytes(currentPath()), drawsAt(positions(0, 6, {500})));
}

// Retrying cannot help with a file the system will not let be written; every
// write says so instead.
TEST_F(RecordStoreTest, AReadOnlyHistoryIsNamedSo) {
  for (const bool backupOnly : {false, true}) {
    SCOPED_TRACE(backupOnly ? "read-only backup" : "read-only record file");
    place(history(5), history(4));
    const QString readOnly = backupOnly ? backupPath() : currentPath();
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    RecordStore records = store();
    EXPECT_EQ(writeAll(records, readRecordFile(history(6).toStdString())), RecordChange::ReadOnly);
    EXPECT_EQ(update(records, Response::ok(history(7))), Result::ReadOnly);
    EXPECT_EQ(records.restore().result, Restore::ReadOnly);
    EXPECT_EQ(test::readBytes(currentPath()), history(5));
    EXPECT_EQ(test::readBytes(backupPath()), history(4));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
  }
}

// A record file that reads as no history at all (random bytes, a wrong key)
// does not stand in the way of a genuine answer: it is kept as the backup,
// or beside it when the backup is taken.
TEST_F(RecordStoreTest, ALocalFileThatIsNoHistoryIsKeptAndReplaced) {
  const QByteArray answer = history(2005);
  const QString damagedPath = dir.filePath(QString::fromUtf8(RecordStore::kDamagedName));
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    QByteArray damaged(4096, '\0');
    for (char& byte : damaged) byte = char(random());
    for (const bool backupTaken : {false, true}) {
      place(damaged, backupTaken ? Bytes(kBackup) : Bytes());
      QFile::remove(damagedPath);
      RecordStore records = store();
      const UpdateOutcome outcome = updateTo(records, Response::ok(answer));
      EXPECT_EQ(outcome.result, Result::Replaced);
      EXPECT_EQ(outcome.setAsideAs,
                QString::fromUtf8(backupTaken ? RecordStore::kDamagedName : RecordStore::kBackupName));
      EXPECT_EQ(test::readBytes(currentPath()), answer);
      EXPECT_EQ(test::readBytes(backupPath()), backupTaken ? kBackup : damaged);
      EXPECT_EQ(test::readBytes(damagedPath), backupTaken ? Bytes(damaged) : Bytes());
    }
  }
  // A history is no damage: nothing is set aside.
  QFile::remove(damagedPath);
  place(kOld, kBackup);
  RecordStore records = store();
  const UpdateOutcome outcome = updateTo(records, Response::ok(kNew));
  EXPECT_EQ(outcome.result, Result::Replaced);
  EXPECT_TRUE(outcome.setAsideAs.isEmpty());
  expectFiles(kNew, kBackup);
}

// An answer ending in a line dated 99999999 is no history; a local file
// that took one in before does not block genuine answers.
TEST_F(RecordStoreTest, ADrawDatedAfterTomorrowIsNoHistory) {
  const QByteArray genuine = history(3);
  const std::string genuineText = recordCipher(genuine.toStdString());
  const auto withLast = [&](const char* date) {
    return QByteArray::fromStdString(
        recordCipher(genuineText + *utf8ToGb18030(std::string("2010004 ") + date + " 01 12 23 34 45 06 49 羊 火\r\n")));
  };
  const QString tomorrow = QDate::currentDate().addDays(1).toString("yyyyMMdd");
  const QString dayAfter = QDate::currentDate().addDays(2).toString("yyyyMMdd");

  place(genuine, {});
  RecordStore records = store();
  const UpdateOutcome outcome = updateTo(records, Response::ok(withLast("99999999")));
  EXPECT_EQ(outcome.result, Result::NotAHistory);
  EXPECT_EQ(outcome.fault.kind, HistoryFault::Kind::DatedAhead);
  EXPECT_EQ(outcome.fault.line, 4u);
  EXPECT_EQ(outcome.fault.drawDate, "99999999");
  expectFiles(genuine, {});
  EXPECT_EQ(update(records, Response::ok(withLast(dayAfter.toUtf8().constData()))), Result::NotAHistory);
  EXPECT_EQ(update(records, Response::ok(withLast(tomorrow.toUtf8().constData()))), Result::Replaced);

  place(withLast("99999999"), {});
  EXPECT_EQ(update(records, Response::ok(history(5))), Result::Replaced);
  expectFiles(history(5), withLast("99999999"));
}

// 恢复 writes by the rules of every write: a read-only record file stays as
// it is with the backup, a symbolic link keeps pointing at the file that
// now holds the backup's bytes.
TEST_F(RecordStoreTest, RestoreKeepsTheRulesOfEveryWrite) {
  place(kNew, kOld);
  QFile::setPermissions(currentPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  EXPECT_EQ(store().restore().result, Restore::ReadOnly);
  EXPECT_EQ((QFileInfo(currentPath()).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)).toInt(), 0);
  expectFiles(kNew, kOld);
  QFile::setPermissions(currentPath(), QFile::ReadOwner | QFile::WriteOwner);

  place({}, kOld);
  QTemporaryDir elsewhere;
  const QString target = elsewhere.filePath("records.Kiv");
  test::writeBytes(target, kNew);
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(QFile::link(target, currentPath()));
  EXPECT_EQ(store().restore().result, Restore::Restored);
  EXPECT_EQ(QFileInfo(currentPath()).symLinkTarget(), target);
  EXPECT_EQ(test::readBytes(target), kOld);
  EXPECT_EQ((QFileInfo(target).permissions() & (QFile::ReadGroup | QFile::ReadOther)).toInt(), 0);
  EXPECT_EQ(test::readBytes(backupPath()), kNew);
}

TEST_F(RecordStoreTest, WrittenLinesAreEncipheredAndTheFileBeforeIsTheBackup) {
  const QString passPhrase = QString::fromUtf8("另一个密钥");
  const std::string key = recordKey(passPhrase.toStdString());
  const auto enciphered = [&](const QByteArray& file) {
    return QByteArray::fromStdString(recordCipher(recordCipher(file.toStdString()), key));
  };
  const RecordLines merged = readRecordFile(kNew.toStdString());
  const RecordLines more = readRecordFile(kNewer.toStdString());
  place(enciphered(kOld), {});
  {
    test::FailingRenames killed([&](const QString& target) { return target == currentPath(); });
    RecordStore records = store(true, passPhrase);
    EXPECT_EQ(writeAll(records, merged), RecordChange::Failed);
    expectFiles(enciphered(kOld), {});
  }
  RecordStore records = store(true, passPhrase);
  EXPECT_EQ(writeAll(records, merged), RecordChange::Made);
  EXPECT_EQ(records.read().lines, merged);
  expectFiles(enciphered(kNew), enciphered(kOld));
  EXPECT_EQ(writeAll(records, more), RecordChange::Made);
  expectFiles(enciphered(kNewer), enciphered(kNew));
}

}  // namespace
}  // namespace zanpo
