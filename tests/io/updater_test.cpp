#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "io/gb18030_qt.h"
#include "io/http.h"
#include "io/updater.h"
#include "tests/io/support/key_pair.h"
#include "tests/io/support/temp_files.h"
#include "tests/io/support/test_server.h"
#include "tests/io/support/wait.h"

namespace zanpo {
namespace {

using test::KeyPair;
using test::Response;

// A program that records how many arguments it was started with.
const QByteArray kNewProgram = "#!/bin/sh\necho $# > \"$(dirname \"$0\")/started\"\n" +
                               QByteArray(4000, '#') + "\n";
const QString kNewName = QString::fromUtf8("砚溪挑码助手2015 build 20150301.exe");

class UpdaterTest : public ::testing::Test {
 protected:
  UpdaterTest() {
    http.setTimeout(300);
    test::writeBytes(running, "the running program");
  }

  void serve(const char* path, Response response) {
    server.serve(QString::fromUtf8(path), std::move(response));
  }

  // Returns the arguments of versionChecked.
  QList<QVariant> check(const QByteArray& versionFile) {
    serve(Updater::kVersionPath, Response::ok(versionFile));
    QSignalSpy checked(&updater, &Updater::versionChecked);
    updater.checkVersion();
    return test::waitFor(checked);
  }

  Updater::DownloadResult download(Response executable, Response manifest) {
    serve(Updater::kExecutablePath, std::move(executable));
    serve(Updater::kManifestPath, std::move(manifest));
    QSignalSpy finished(&updater, &Updater::downloadFinished);
    updater.download();
    return test::waitFor(finished).value(0).value<Updater::DownloadResult>();
  }

  QString file(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

  QTemporaryDir dir;
  QString running = dir.filePath(QStringLiteral("Zanpo"));
  test::TestServer server;
  Http http;
  KeyPair maker;
  Updater updater{ProgramDir(dir.path()), server.address(), running, http, maker.publicKey};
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
  serve(Updater::kVersionPath, Response::withStatus(404, "20150301 1.A\n"));
  QSignalSpy checked(&updater, &Updater::versionChecked);
  updater.checkVersion();
  EXPECT_FALSE(test::waitFor(checked).value(0).toBool());
}

TEST_F(UpdaterTest, DownloadIsKeptOnlyWhenItIsWhatTheMakerSignedForTheOfferedBuild) {
  const KeyPair stranger;
  const QByteArray signedManifest = maker.manifest("20150301", kNewProgram);
  QByteArray otherProduct = signedManifest;
  otherProduct.replace("product: Zanpo", "product: Other");
  using Result = Updater::DownloadResult;
  struct Case {
    const char* name;
    Response executable;
    Response manifest;
    Result result;
  };
  // What arrived but is not what the maker signed is refused; what did not
  // arrive whole failed on the way.
  const Case cases[] = {
      {"signed", Response::ok(kNewProgram), Response::ok(signedManifest), Result::Verified},
      {"signed by another key", Response::ok(kNewProgram), Response::ok(stranger.manifest("20150301", kNewProgram)),
       Result::Refused},
      {"manifest of other bytes", Response::ok(kNewProgram), Response::ok(maker.manifest("20150301", "other")),
       Result::Refused},
      {"executable with one byte changed", Response::ok(QByteArray(kNewProgram).replace("echo", "ecHo")),
       Response::ok(signedManifest), Result::Refused},
      {"executable longer than signed", Response::ok(kNewProgram + "#"), Response::ok(signedManifest), Result::Refused},
      // The signed words vouch for the build: an old genuinely signed build
      // under the newer date of the version file is refused.
      {"older signed build", Response::ok(kNewProgram), Response::ok(maker.manifest("20150101", kNewProgram)),
       Result::Refused},
      {"another newer build", Response::ok(kNewProgram), Response::ok(maker.manifest("20150302", kNewProgram)),
       Result::Refused},
      {"product changed after signing", Response::ok(kNewProgram), Response::ok(otherProduct), Result::Refused},
      {"truncated executable", Response::truncated(kNewProgram), Response::ok(signedManifest), Result::TransferFailed},
      {"executable said to be longer than signed", Response::cutShort(kNewProgram), Response::ok(signedManifest),
       Result::Refused},
      {"manifest missing", Response::ok(kNewProgram), Response::withStatus(404, test::htmlErrorPage()), Result::Refused},
      {"manifest cut short", Response::ok(kNewProgram), Response::ok(signedManifest.chopped(2)), Result::Refused},
      {"manifest cut off on the way", Response::ok(kNewProgram), Response::cutShort(signedManifest),
       Result::TransferFailed},
      {"server error for the manifest", Response::ok(kNewProgram), Response::withStatus(503, test::htmlErrorPage()),
       Result::TransferFailed},
      {"executable missing", Response::withStatus(404, test::htmlErrorPage()), Response::ok(signedManifest),
       Result::TransferFailed},
      {"executable server silent", Response::slow(), Response::ok(signedManifest), Result::TransferFailed},
  };
  ASSERT_TRUE(check("20150301 1.A\n").value(0).toBool());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeBytes(file(Updater::kDownloadName), "left from an earlier run");
    EXPECT_EQ(download(c.executable, c.manifest), c.result);
    EXPECT_EQ(test::readBytes(file(Updater::kDownloadName)),
              c.result == Result::Verified ? std::optional(kNewProgram) : std::nullopt);
  }
}

// Caps: a version file too long to be one is a failed answer, and an
// executable longer than any build is never downloaded.
TEST_F(UpdaterTest, AnswersLongerThanTheyCanBeAreRefused) {
  const QByteArray longNotes = "20150301 " + QByteArray(Updater::kMaxVersionFileBytes, 'n') + "\n";
  EXPECT_FALSE(check(longNotes).value(0).toBool());

  ASSERT_TRUE(check("20150301 1.A\n").value(0).toBool());
  const int requestsBefore = server.requestCount(Updater::kExecutablePath);
  const std::string signedPart =
      manifestSignedPart("20150301", std::uint64_t(Updater::kMaxExecutableBytes) + 1, std::string(32, 'h'));
  const QByteArray huge = QByteArray::fromStdString(
      manifestText(signedPart, maker.sign(QByteArray::fromStdString(signedPart)).toStdString()));
  EXPECT_EQ(download(Response::ok(kNewProgram), Response::ok(huge)), Updater::DownloadResult::Refused);
  EXPECT_EQ(server.requestCount(Updater::kExecutablePath), requestsBefore);
}

TEST_F(UpdaterTest, NothingIsDownloadedWithoutANewerBuild) {
  ASSERT_FALSE(check("20150208 1.A\n").value(0).toBool());
  EXPECT_EQ(download(Response::ok(kNewProgram), Response::ok(maker.manifest("20150208", kNewProgram))),
            Updater::DownloadResult::Refused);
  EXPECT_FALSE(QFile::exists(file(Updater::kDownloadName)));
}

TEST_F(UpdaterTest, SwapInstallsAndStartsOnlyWhatThisRunVerified) {
  const QString runningName = QFileInfo(running).fileName();
  struct Case {
    const char* name;
    bool leftover;    // a "Zanpo.exe.tmp" from an earlier run
    bool downloaded;  // a verified download in this run
    bool started;
    QStringList namesAfter;
  };
  const Case cases[] = {
      {"no update file", false, false, false, {runningName, "Zanpo.exe.bak"}},
      {"stale update file is deleted, never started", true, false, false, {runningName, "Zanpo.exe.bak"}},
      {"verified download", false, true, true, {runningName + ".bak", kNewName, "started"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir caseDir;
    const QString caseRunning = caseDir.filePath(runningName);
    test::writeBytes(caseRunning, "the running program");
    test::writeBytes(caseDir.filePath(QString::fromUtf8(Updater::kOldBackupName)), "older");
    Updater caseUpdater(ProgramDir(caseDir.path()), server.address(), caseRunning, http, maker.publicKey);
    serve(Updater::kVersionPath, Response::ok("20150301 1.A\n"));
    QSignalSpy checked(&caseUpdater, &Updater::versionChecked);
    caseUpdater.checkVersion();
    test::waitFor(checked);
    if (c.leftover) test::writeBytes(caseDir.filePath(QString::fromUtf8(Updater::kDownloadName)), kNewProgram);
    if (c.downloaded) {
      serve(Updater::kExecutablePath, Response::ok(kNewProgram));
      serve(Updater::kManifestPath, Response::ok(maker.manifest("20150301", kNewProgram)));
      QSignalSpy finished(&caseUpdater, &Updater::downloadFinished);
      caseUpdater.download();
      ASSERT_EQ(test::waitFor(finished).value(0).value<Updater::DownloadResult>(), Updater::DownloadResult::Verified);
    }

    EXPECT_EQ(caseUpdater.swapAtExit(), c.started);
    const QString marker = caseDir.filePath(QStringLiteral("started"));
    if (c.started) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return test::readBytes(marker).value_or("").endsWith('\n'); },
                                  test::kSignalWaitMs));
      EXPECT_EQ(test::readBytes(marker), QByteArray("0\n")) << "started with no arguments";
      EXPECT_EQ(test::readBytes(caseDir.filePath(runningName + ".bak")), QByteArray("the running program"));
      EXPECT_TRUE(QFileInfo(caseDir.filePath(kNewName)).isExecutable());
    }
    QStringList expected = c.namesAfter;
    expected.sort();
    EXPECT_EQ(test::namesIn(caseDir.path()), expected);
  }
}

}  // namespace
}  // namespace zanpo
