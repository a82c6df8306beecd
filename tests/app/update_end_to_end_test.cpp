// The online update as a user meets it: the program started as its own
// process in a program directory of its own, a server of the test's own, and
// the window driven through the remote control of the program under test.
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "io/gb18030_qt.h"
#include "io/updater.h"
#include "tests/io/support/key_pair.h"
#include "tests/io/support/temp_files.h"
#include "tests/io/support/test_server.h"

using zanpo::Updater;
using zanpo::test::KeyPair;
using zanpo::test::Response;

namespace {

// Leaves a marker beside itself when it runs.
const QByteArray kNewProgram = "#!/bin/sh\necho started > \"$(dirname \"$0\")/marker\"\n";
const QString kNewName = QStringLiteral("砚溪挑码助手2015 build 20150301.exe");
const QString kFailed = QStringLiteral("下载更新失败！@_@ 请重新下载或检查网络连接！");
const QString kRefused = QStringLiteral("更新文件校验失败，已拒绝安装。@_@");
// Bounds so that a broken run ends; the version check alone waits 5 s.
constexpr int kWaitMs = 30000;

// One run of the program in a fresh program directory.
class ProgramRun {
 public:
  ProgramRun(const zanpo::test::TestServer& server, const KeyPair& maker) {
    QVERIFY(QFile::copy(QStringLiteral(ZANPO_PROGRAM_UNDER_TEST), path("Zanpo")));
    zanpo::test::writeBytes(path("Zanpo.ini"),
                            zanpo::toGb18030(QStringLiteral("[软件设置参数]\r\n服务器=%1\r\n").arg(server.address())).value());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ZANPO_TEST_UPDATE_PUBLIC_KEY", QString::fromLatin1(maker.publicKey.toHex()));
    environment.insert("ZANPO_TEST_REMOTE", remoteName_);
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(path("Zanpo"), {});
  }
  ~ProgramRun() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  QString path(const QString& name) const { return dir_.filePath(name); }
  QStringList files() const { return zanpo::test::namesIn(dir_.path()); }

  // The property of a named control, read in the running program.
  QString get(const QString& name, const char* property) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(ask("get\t" + name + '\t' + property)));
  }
  bool click(const QString& name) { return ask("click\t" + name) == "ok"; }
  bool close() { return ask("close") == "ok"; }

  bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }
  bool offersAnUpdate() {
    return waitUntil([&] { return get("AAAAA高级选择夹", "currentIndex") == "9"; });
  }
  // True when the program ended by itself with exit code 0.
  bool ends() {
    return waitUntil([&] { return process_.state() == QProcess::NotRunning; }) &&
           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
  }

 private:
  // Waits on the event loop throughout, so that the test's server keeps answering.
  QByteArray ask(const QString& request) {
    if (socket_.state() != QLocalSocket::ConnectedState &&
        !QTest::qWaitFor([&] {
          if (socket_.state() == QLocalSocket::UnconnectedState) socket_.connectToServer(remoteName_);
          return socket_.waitForConnected(100);
        }, kWaitMs))
      return "!unreachable";
    socket_.write(request.toUtf8() + '\n');
    socket_.flush();
    if (!QTest::qWaitFor([&] { return socket_.canReadLine() || socket_.waitForReadyRead(10); }, kWaitMs))
      return "!unanswered";
    return socket_.readLine().chopped(1);
  }

  QTemporaryDir dir_;
  QString remoteName_ = QStringLiteral("zanpo-test-") + QUuid::createUuid().toString(QUuid::Id128);
  QProcess process_;
  QLocalSocket socket_;
};

bool hasMarker(ProgramRun& run) {
  return run.waitUntil([&] { return QFile::exists(run.path("marker")); });
}

}  // namespace

Q_DECLARE_METATYPE(Response)

class UpdateEndToEndTest : public QObject {
  Q_OBJECT

  KeyPair maker_;
  zanpo::test::TestServer server_;

  void serve(const QByteArray& versionFile, Response executable, Response manifest) {
    server_.serve(Updater::kVersionPath, Response::ok(versionFile));
    server_.serve(Updater::kExecutablePath, std::move(executable));
    server_.serve(Updater::kManifestPath, std::move(manifest));
  }

 private slots:
  void aSignedNewerBuildIsInstalledAndStarted() {
    serve("20150301 " + zanpo::toGb18030(QStringLiteral("1.增加@2.修正")).value() + "\n", Response::ok(kNewProgram),
          Response::ok(maker_.manifest("20150301", kNewProgram)));
    ProgramRun run(server_, maker_);
    QVERIFY(run.offersAnUpdate());
    QCOMPARE(run.get("Z标签_最新版本", "text"), QStringLiteral("20150301"));
    QCOMPARE(run.get("Z标签_当前版本", "text"), QStringLiteral("20150208"));
    QCOMPARE(run.get("Z编辑框_更新内容", "plainText"), QStringLiteral("1.增加\n\n2.修正\n\n"));
    QCOMPARE(run.get("图形按钮6_开奖记录", "enabled"), QStringLiteral("false"));

    QVERIFY(run.click("Z按钮_下载更新"));
    QVERIFY(run.ends());
    QVERIFY(hasMarker(run));
    QStringList expected{"Zanpo.bak", "Zanpo.ini", kNewName, "marker"};
    expected.sort();
    QCOMPARE(run.files(), expected);
  }

  // Nothing of these is installed or started; the user is told and may close.
  void aDownloadNotSignedByTheMakerIsRefused_data() {
    QTest::addColumn<Response>("executable");
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QString>("message");
    QByteArray tampered = kNewProgram;
    tampered.replace("started", "tampered");
    QTest::newRow("tampered") << Response::ok(tampered) << maker_.manifest("20150301", kNewProgram) << kRefused;
    QTest::newRow("truncated") << Response::truncated(kNewProgram) << maker_.manifest("20150301", kNewProgram)
                               << kFailed;
    QTest::newRow("signed for another file") << Response::ok(kNewProgram)
                                             << maker_.manifest("20150301", "another file") << kRefused;
    QTest::newRow("signed by another key") << Response::ok(kNewProgram)
                                           << KeyPair().manifest("20150301", kNewProgram) << kRefused;
    QTest::newRow("an older signed build") << Response::ok(kNewProgram)
                                           << maker_.manifest("20150101", kNewProgram) << kRefused;
  }
  void aDownloadNotSignedByTheMakerIsRefused() {
    QFETCH(Response, executable);
    QFETCH(QByteArray, manifest);
    QFETCH(QString, message);
    serve("20150301 1.A@2.B\n", executable, Response::ok(manifest));
    ProgramRun run(server_, maker_);
    QVERIFY(run.offersAnUpdate());
    QVERIFY(run.click("Z按钮_下载更新"));
    QVERIFY(run.waitUntil([&] { return run.get("Z标签_提示", "text") == message; }));
    for (const char* name : {"Z按钮_下载更新", "Z按钮_取消更新", "图形按钮_关闭"})
      QCOMPARE(run.get(name, "enabled"), QStringLiteral("true"));
    QVERIFY(run.close());
    QVERIFY(run.ends());
    QCOMPARE(run.files(), (QStringList{"Zanpo", "Zanpo.ini"}));
  }

  void aVersionFileWithoutANewerBuildOffersNothing_data() {
    QTest::addColumn<QByteArray>("versionFile");
    QTest::newRow("HTML error page") << zanpo::test::htmlErrorPage();
    QTest::newRow("this build") << QByteArray("20150208 1.A\n");
  }
  void aVersionFileWithoutANewerBuildOffersNothing() {
    QFETCH(QByteArray, versionFile);
    serve(versionFile, Response::ok(kNewProgram), Response::ok(maker_.manifest("20150301", kNewProgram)));
    const int checksBefore = server_.requestCount(Updater::kVersionPath);
    const int downloadsBefore = server_.requestCount(Updater::kExecutablePath);
    ProgramRun run(server_, maker_);
    QVERIFY(run.waitUntil([&] { return server_.requestCount(Updater::kVersionPath) > checksBefore; }));
    QTest::qWait(500);
    QCOMPARE(run.get("AAAAA高级选择夹", "currentIndex"), QStringLiteral("0"));
    QCOMPARE(run.get("图形按钮2_统计器", "enabled"), QStringLiteral("true"));
    QVERIFY(run.close());
    QVERIFY(run.ends());
    QCOMPARE(server_.requestCount(Updater::kExecutablePath), downloadsBefore);
    QCOMPARE(run.files(), (QStringList{"Zanpo", "Zanpo.ini"}));
  }

  // Even a signed file left by an earlier run is deleted, never started.
  void cancelThenCloseSwapsNothing() {
    serve("20150301 1.A@2.B\n", Response::ok(kNewProgram), Response::ok(maker_.manifest("20150301", kNewProgram)));
    ProgramRun run(server_, maker_);
    zanpo::test::writeBytes(run.path(Updater::kDownloadName), kNewProgram);
    QVERIFY(run.offersAnUpdate());
    QVERIFY(run.click("Z按钮_取消更新"));
    QVERIFY(run.waitUntil([&] { return run.get("AAAAA高级选择夹", "currentIndex") == "0"; }));
    QCOMPARE(run.get("图形按钮1_首页", "enabled"), QStringLiteral("true"));
    QVERIFY(run.close());
    QVERIFY(run.ends());
    QTest::qWait(200);
    QCOMPARE(run.files(), (QStringList{"Zanpo", "Zanpo.ini"}));
  }
};

QTEST_MAIN(UpdateEndToEndTest)
#include "update_end_to_end_test.moc"
