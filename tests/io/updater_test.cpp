#include "io/updater.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "io/gb18030_qt.h"
#include "io/http.h"
#include "tests/io/support/failing_renames.h"
#include "tests/io/support/key_pair.h"
#include "tests/io/support/temp_files.h"
#include "tests/io/support/test_server.h"
#include "tests/io/support/wait.h"

namespace zanpo {
namespace {

using test::KeyPair;
using test::Response;
using Files = std::vector<std::pair<QByteArray, QByteArray>>;

// A program that records how many arguments it was started with.
const QByteArray kNewProgram = "#!/bin/sh\necho $# > \"$(dirname \"$0\")/started\"\n" +
                               QByteArray(4000, '#') + "\n";
const QByteArray kNewPlugin = "the new plugin" + QByteArray(3000, '+');
const QByteArray kPlugin = "libzanpo_web_engine.so";
const QString kPluginName = QString::fromLatin1(kPlugin);
const QString kNewName = QString::fromUtf8("砚溪挑码助手2015 build 20150301.exe");
const Files kBoth = {{"Zanpo.exe", kNewProgram}, {kPlugin, kNewPlugin}};

QString programPath() { return Updater::resourcePath(QStringLiteral("Zanpo.exe")); }
QString pluginPath() { return Updater::resourcePath(kPluginName); }
QString sharedDownload() { return Updater::sharedDownloadName(QStringLiteral("Zanpo.exe")); }

// The downloads of the file `name` in the directory, under the names of their own.
QStringList downloadsOf(const QString& dir, const QString& name) {
  return QDir(dir).entryList({Updater::downloadPattern(name).replace(QStringLiteral("XXXXXX"), QStringLiteral("??????"))},
                             QDir::Files);
}
// The bytes of the one download of `name`; nothing when there is none.
std::optional<QByteArray> downloaded(const QString& dir, const QString& name) {
  const QStringList downloads = downloadsOf(dir, name);
  EXPECT_LE(downloads.size(), 1);
  return downloads.isEmpty() ? std::nullopt : test::readBytes(QDir(dir).filePath(downloads[0]));
}

class UpdaterTest : public ::testing::Test {
 protected:
  UpdaterTest() { http.setTimeout(300); }

  void serve(const QString& path, Response response) { server.serve(path, std::move(response)); }

  // Returns the arguments of versionChecked.
  QList<QVariant> check(Updater& updater, const QByteArray& versionFile) {
    serve(QString::fromUtf8(Updater::kVersionPath), Response::ok(versionFile));
    QSignalSpy checked(&updater, &Updater::versionChecked);
    updater.checkVersion();
    return test::waitFor(checked);
  }
  QList<QVariant> check(const QByteArray& versionFile) { return check(updater, versionFile); }

  Updater::DownloadResult download(Updater& updater, Response program, Response plugin, Response manifest) {
    serve(programPath(), std::move(program));
    serve(pluginPath(), std::move(plugin));
    serve(QString::fromUtf8(Updater::kManifestPath), std::move(manifest));
    QSignalSpy finished(&updater, &Updater::downloadFinished);
    updater.download();
    return test::waitFor(finished).value(0).value<Updater::DownloadResult>();
  }
  Updater::DownloadResult download(Response program, Response plugin, Response manifest) {
    return download(updater, std::move(program), std::move(plugin), std::move(manifest));
  }

  QString file(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  test::TestServer server;
  Http http;
  KeyPair maker;
  Updater updater{ProgramDir(dir.path()), server.address(), dir.filePath(QStringLiteral("Zanpo")), http,
                  maker.publicKey};
};

TEST_F(UpdaterTest, VersionCheckOffersOnlyALaterEightDigitBuild) {
  struct Case {
    const char* name;
    QByteArray answer;
    bool newer;
    QString date;
    QStringList notes;
  };
  const Case cases[] = {
      {"newer", "20150301 1.A@2.B\n", true, QStringLiteral("20150301"), {"1.A", "2.B"}},
      {"newer, notes in GBK", "20150301 " + toGb18030(QString::fromUtf8("修复@新增")).value() + "\n", true,
       QStringLiteral("20150301"), {QString::fromUtf8("修复"), QString::fromUtf8("新增")}},
      {"equal", "20150208 1.A\n", false, {}, {}},
      {"HTML page", test::htmlErrorPage(), false, {}, {}},
      {"not eight digits", "2015031 1.A\n", false, {}, {}},
      {"empty", {}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QList<QVariant> result = check(c.answer);
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0].toBool(), c.newer);
    EXPECT_EQ(result[1].toString(), c.date);
    EXPECT_EQ(result[2].toStringList(), c.notes);
    EXPECT_EQ(updater.newBuildDate(), c.date);
  }
  serve(QString::fromUtf8(Updater::kVersionPath), Response::withStatus(404, "20150301 1.A\n"));
  QSignalSpy checked(&updater, &Updater::versionChecked);
  QSignalSpy refused(&updater, &Updater::versionRefused);
  updater.checkVersion();
  EXPECT_FALSE(test::waitFor(checked).value(0).toBool());
  EXPECT_EQ(refused.count(), 0);
}

// Every file of the set or none: a single file that is not what the maker
// signed leaves no download behind.
TEST_F(UpdaterTest, DownloadIsKeptOnlyWhenEveryFileIsWhatTheMakerSignedForTheOfferedBuild) {
  const KeyPair stranger;
  const QByteArray signedManifest = maker.manifest("20150301", kBoth);
  QByteArray otherProduct = signedManifest;
  otherProduct.replace("product: Zanpo", "product: Other");
  const QByteArray changedPlugin = QByteArray(kNewPlugin).replace("new", "neW");
  using Result = Updater::DownloadResult;
  struct Case {
    const char* name;
    Response program;
    Response plugin;
    Response manifest;
    Result result;
  };
  // What arrived but is not what the maker signed is refused; what did not
  // arrive whole failed on the way.
  const Case cases[] = {
      {"signed", Response::ok(kNewProgram), Response::ok(kNewPlugin), Response::ok(signedManifest), Result::Verified},
      {"signed by another key", Response::ok(kNewProgram), Response::ok(kNewPlugin),
       Response::ok(stranger.manifest("20150301", kBoth)), Result::Refused},
      {"manifest of other bytes", Response::ok(kNewProgram), Response::ok(kNewPlugin),
       Response::ok(maker.manifest("20150301", {{"Zanpo.exe", "other"}, {kPlugin, kNewPlugin}})), Result::Refused},
      {"program with one byte changed", Response::ok(QByteArray(kNewProgram).replace("echo", "ecHo")),
       Response::ok(kNewPlugin), Response::ok(signedManifest), Result::Refused},
      {"plugin with one byte changed", Response::ok(kNewProgram), Response::ok(changedPlugin),
       Response::ok(signedManifest), Result::Refused},
      {"program longer than signed", Response::ok(kNewProgram + "#"), Response::ok(kNewPlugin),
       Response::ok(signedManifest), Result::Refused},
      // The signed words vouch for the build: an old genuinely signed build
      // under the newer date of the version file is refused.
      {"older signed build", Response::ok(kNewProgram), Response::ok(kNewPlugin),
       Response::ok(maker.manifest("20150101", kBoth)), Result::Refused},
      {"another newer build", Response::ok(kNewProgram), Response::ok(kNewPlugin),
       Response::ok(maker.manifest("20150302", kBoth)), Result::Refused},
      {"product changed after signing", Response::ok(kNewProgram), Response::ok(kNewPlugin), Response::ok(otherProduct),
       Result::Refused},
      {"program said to be longer than signed", Response::cutShort(kNewProgram), Response::ok(kNewPlugin),
       Response::ok(signedManifest), Result::Refused},
      {"plugin said to be longer than signed", Response::ok(kNewProgram), Response::cutShort(kNewPlugin),
       Response::ok(signedManifest), Result::Refused},
      {"manifest cut short", Response::ok(kNewProgram), Response::ok(kNewPlugin),
       Response::ok(signedManifest.chopped(2)), Result::Refused},
      // An error status is no answer of the maker's, whatever its number.
      {"manifest missing", Response::ok(kNewProgram), Response::ok(kNewPlugin),
       Response::withStatus(404, test::htmlErrorPage()), Result::TransferFailed},
      {"manifest forbidden", Response::ok(kNewProgram), Response::ok(kNewPlugin),
       Response::withStatus(403, test::htmlErrorPage()), Result::TransferFailed},
      {"program missing", Response::withStatus(404, test::htmlErrorPage()), Response::ok(kNewPlugin),
       Response::ok(signedManifest), Result::TransferFailed},
      {"plugin missing", Response::ok(kNewProgram), Response::withStatus(404, test::htmlErrorPage()),
       Response::ok(signedManifest), Result::TransferFailed},
      {"truncated plugin", Response::ok(kNewProgram), Response::truncated(kNewPlugin), Response::ok(signedManifest),
       Result::TransferFailed},
      {"manifest cut off on the way", Response::ok(kNewProgram), Response::ok(kNewPlugin),
       Response::cutShort(signedManifest), Result::TransferFailed},
      {"server error for the manifest", Response::ok(kNewProgram), Response::ok(kNewPlugin),
       Response::withStatus(503, test::htmlErrorPage()), Result::TransferFailed},
      {"plugin server silent", Response::ok(kNewProgram), Response::slow(), Response::ok(signedManifest),
       Result::TransferFailed},
  };
  ASSERT_TRUE(check("20150301 1.A\n").value(0).toBool());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeBytes(file(sharedDownload()), "left from an earlier run");
    EXPECT_EQ(download(c.program, c.plugin, c.manifest), c.result);
    const bool verified = c.result == Result::Verified;
    EXPECT_FALSE(QFile::exists(file(sharedDownload())));
    EXPECT_EQ(downloaded(dir.path(), "Zanpo.exe"), verified ? std::optional(kNewProgram) : std::nullopt);
    EXPECT_EQ(downloaded(dir.path(), kPluginName), verified ? std::optional(kNewPlugin) : std::nullopt);
  }
}

// The maker's choice when the plugin did not change.
TEST_F(UpdaterTest, AManifestOfTheProgramAloneDownloadsTheProgramAlone) {
  ASSERT_TRUE(check("20150301 1.A\n").value(0).toBool());
  const int pluginRequests = server.requestCount(pluginPath());
  EXPECT_EQ(download(Response::ok(kNewProgram), Response::ok(kNewPlugin),
                     Response::ok(maker.manifest("20150301", {{"Zanpo.exe", kNewProgram}}))),
            Updater::DownloadResult::Verified);
  EXPECT_EQ(server.requestCount(pluginPath()), pluginRequests);
  EXPECT_EQ(test::namesIn(dir.path()), downloadsOf(dir.path(), "Zanpo.exe"));
  EXPECT_EQ(downloaded(dir.path(), "Zanpo.exe"), kNewProgram);
}

// Caps: a version file too long to be one is a refused answer, and says so;
// the notes of a build may still run to pages. A file longer than any
// build's is never downloaded.
TEST_F(UpdaterTest, AnswersLongerThanTheyCanBeAreRefused) {
  QSignalSpy refused(&updater, &Updater::versionRefused);
  const QByteArray longNotes = "20150301 " + QByteArray(Updater::kMaxVersionFileBytes - 10, 'n') + "\n";
  EXPECT_TRUE(check(longNotes).value(0).toBool());
  EXPECT_EQ(refused.count(), 0);
  const QByteArray tooLong = "20150301 " + QByteArray(Updater::kMaxVersionFileBytes, 'n') + "\n";
  EXPECT_FALSE(check(tooLong).value(0).toBool());
  EXPECT_EQ(refused.count(), 1);

  ASSERT_TRUE(check("20150301 1.A\n").value(0).toBool());
  const int requestsBefore = server.requestCount(programPath());
  const std::vector<UpdateFile> files = {
      {"Zanpo.exe", 10, std::string(32, 'h')},
      {kPlugin.toStdString(), std::uint64_t(Updater::kMaxFileBytes) + 1, std::string(32, 'h')}};
  const std::string signedPart = manifestSignedPart("20150301", files);
  const QByteArray huge = QByteArray::fromStdString(
      manifestText(signedPart, maker.sign(QByteArray::fromStdString(signedPart)).toStdString()));
  EXPECT_EQ(download(Response::ok(kNewProgram), Response::ok(kNewPlugin), Response::ok(huge)),
            Updater::DownloadResult::Refused);
  EXPECT_EQ(server.requestCount(programPath()), requestsBefore);
}

TEST_F(UpdaterTest, NothingIsDownloadedWithoutANewerBuild) {
  ASSERT_FALSE(check("20150208 1.A\n").value(0).toBool());
  EXPECT_EQ(
      download(Response::ok(kNewProgram), Response::ok(kNewPlugin), Response::ok(maker.manifest("20150208", kBoth))),
      Updater::DownloadResult::Refused);
  EXPECT_TRUE(test::namesIn(dir.path()).isEmpty());
}

TEST_F(UpdaterTest, SwapReplacesTheSetTogetherAndStartsOnlyWhatThisRunVerified) {
  // What happens in the directory between the download's check and the swap.
  enum class Meddling { None, ProgramDownloadReplaced, NewNameIsADirectory };
  struct Case {
    const char* name;
    bool leftover;         // a "Zanpo.exe.tmp" from an earlier run
    Files download;        // verified in this run; none when empty
    QString failingPlace;  // the first rename onto this name fails
    bool started;
    QStringList namesAfter;
    Meddling meddling = Meddling::None;
  };
  const QStringList untouched{"Zanpo", kPluginName, "Zanpo.exe.bak"};
  const Case cases[] = {
      {"no update file", false, {}, {}, false, untouched},
      {"stale update file is deleted, never started", true, {}, {}, false, untouched},
      {"program and plugin", false, kBoth, {}, true, {"Zanpo.bak", kPluginName + ".bak", kPlugin, kNewName, "started"}},
      {"program alone", false, {{"Zanpo.exe", kNewProgram}}, {}, true, {"Zanpo.bak", kPlugin, kNewName, "started"}},
      {"the plugin cannot be put in place", false, kBoth, kPluginName, false, untouched},
      {"the old plugin cannot be set aside", false, kBoth, kPluginName + ".bak", false, untouched},
      {"the new program does not start",
       false,
       {{"Zanpo.exe", "not a program"}, {kPlugin, kNewPlugin}},
       {},
       false,
       untouched},
      {"the program's download is replaced after its check", false, kBoth, {}, false, untouched,
       Meddling::ProgramDownloadReplaced},
      {"the new program's name is taken by a directory", false, kBoth, {}, false, untouched,
       Meddling::NewNameIsADirectory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir caseDir;
    const QString running = caseDir.filePath(QStringLiteral("Zanpo"));
    test::writeBytes(running, "the running program");
    test::writeBytes(caseDir.filePath(kPluginName), "the old plugin");
    test::writeBytes(caseDir.filePath(QString::fromUtf8(Updater::kOldBackupName)), "older");
    Updater caseUpdater(ProgramDir(caseDir.path()), server.address(), running, http, maker.publicKey);
    ASSERT_TRUE(check(caseUpdater, "20150301 1.A\n").value(0).toBool());
    if (c.leftover) test::writeBytes(caseDir.filePath(sharedDownload()), kNewProgram);
    if (!c.download.empty()) {
      const QByteArray program = c.download[0].second;
      ASSERT_EQ(download(caseUpdater, Response::ok(program), Response::ok(kNewPlugin),
                         Response::ok(maker.manifest("20150301", c.download))),
                Updater::DownloadResult::Verified);
    }
    if (c.meddling == Meddling::ProgramDownloadReplaced)
      test::writeBytes(caseDir.filePath(downloadsOf(caseDir.path(), "Zanpo.exe").value(0)),
                       QByteArray(kNewProgram).replace("echo", "ecHo"));
    if (c.meddling == Meddling::NewNameIsADirectory) {
      ASSERT_TRUE(QDir(caseDir.path()).mkdir(kNewName));
    }

    bool started = false;
    {
      // Once: putting the old file back onto the same name then works.
      bool failed = false;
      test::FailingRenames failing([&](const QString& target) {
        if (failed || c.failingPlace.isEmpty() || target != caseDir.filePath(c.failingPlace)) return false;
        return failed = true;
      });
      started = caseUpdater.swapAtExit();
    }
    EXPECT_EQ(started, c.started);
    const QString marker = caseDir.filePath(QStringLiteral("started"));
    if (c.started) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return test::readBytes(marker).value_or("").endsWith('\n'); },
                                  test::kSignalWaitMs));
      EXPECT_EQ(test::readBytes(marker), QByteArray("0\n")) << "started with no arguments";
      EXPECT_EQ(test::readBytes(caseDir.filePath("Zanpo.bak")), QByteArray("the running program"));
      EXPECT_TRUE(QFileInfo(caseDir.filePath(kNewName)).isExecutable());
    } else {
      EXPECT_EQ(test::readBytes(running), QByteArray("the running program"));
    }
    const bool pluginReplaced = c.started && c.download.size() == 2;
    EXPECT_EQ(test::readBytes(caseDir.filePath(kPluginName)),
              pluginReplaced ? kNewPlugin : QByteArray("the old plugin"));
    if (pluginReplaced) {
      EXPECT_EQ(test::readBytes(caseDir.filePath(kPluginName + ".bak")), QByteArray("the old plugin"));
    }
    QStringList expected = c.namesAfter;
    expected.sort();
    EXPECT_EQ(test::namesIn(caseDir.path()), expected);
    EXPECT_EQ(QFileInfo(caseDir.filePath(kNewName)).isDir(), c.meddling == Meddling::NewNameIsADirectory);
  }
}

// Two copies of the program in one directory: the second one's download of
// the same build, cut off on the way, touches nothing of the first's.
TEST_F(UpdaterTest, ASecondCopysDownloadLeavesTheFirstsVerifiedFilesAlone) {
  const QString running = file(QStringLiteral("Zanpo"));
  test::writeBytes(running, "the running program");
  const Files program = {{"Zanpo.exe", kNewProgram}};
  const Response manifest = Response::ok(maker.manifest("20150301", program));
  ASSERT_TRUE(check("20150301 1.A\n").value(0).toBool());
  ASSERT_EQ(download(Response::ok(kNewProgram), Response::ok(kNewPlugin), manifest), Updater::DownloadResult::Verified);

  Updater second(ProgramDir(dir.path()), server.address(), running, http, maker.publicKey);
  ASSERT_TRUE(check(second, "20150301 1.A\n").value(0).toBool());
  EXPECT_EQ(download(second, Response::truncated(QByteArray(kNewProgram.size(), 'x')), Response::ok(kNewPlugin), manifest),
            Updater::DownloadResult::TransferFailed);

  ASSERT_TRUE(updater.swapAtExit());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file(QStringLiteral("started"))); }, test::kSignalWaitMs));
  EXPECT_EQ(test::readBytes(file(kNewName)), kNewProgram);
  EXPECT_EQ(test::readBytes(file("Zanpo.bak")), QByteArray("the running program"));
}

}  // namespace
}  // namespace zanpo
