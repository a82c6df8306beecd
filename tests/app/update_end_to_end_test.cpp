// The online update as a user meets it: the program started as its own
// process in a program directory of its own, a server of the test's own, and
// the window driven through the remote control of the program under test.
// The refusals of every other kind are the updater's unit tests' to cover.
#include <QTest>

#include "io/updater.h"
#include "support/program_run.h"
#include "tests/io/support/key_pair.h"
#include "tests/io/support/test_server.h"

using zanpo::Updater;
using zanpo::test::KeyPair;
using zanpo::test::ProgramRun;
using zanpo::test::Response;

namespace {

// Leaves a marker beside itself when it runs.
const QByteArray kNewProgram = "#!/bin/sh\necho started > \"$(dirname \"$0\")/marker\"\n";
// The plugins are never loaded here: the old one is refused at start (the
// window works on without web views), the new one's program is a script.
const QByteArray kOldPlugin = "the old plugin";
const QByteArray kNewPlugin = "the new plugin";
const QString kPlugin = QStringLiteral("libzanpo_web_engine.so");
const QString kNewName = QStringLiteral("砚溪挑码助手2015 build 20150301.exe");
const QString kRefused = QStringLiteral("更新文件校验失败，已拒绝安装。@_@");

QStringList sorted(QStringList names) {
  names.sort();
  return names;
}

}  // namespace

class UpdateEndToEndTest : public QObject {
  Q_OBJECT

  KeyPair maker_;
  zanpo::test::TestServer server_;

  void serve(const QByteArray& plugin) {
    server_.serve(Updater::kVersionPath,
                  Response::ok("20150301 " + zanpo::toGb18030(QStringLiteral("1.增加@2.修正")).value() + "\n"));
    server_.serve(Updater::resourcePath("Zanpo.exe"), Response::ok(kNewProgram));
    server_.serve(Updater::resourcePath(kPlugin), Response::ok(plugin));
    server_.serve(
        Updater::kManifestPath,
        Response::ok(maker_.manifest("20150301", {{"Zanpo.exe", kNewProgram}, {kPlugin.toLatin1(), kNewPlugin}})));
  }

  static bool offersAnUpdate(ProgramRun& run) { return run.shows("AAAAA高级选择夹", "currentIndex", "9"); }

 private slots:
  void aSignedNewerBuildIsInstalledAndStarted() {
    serve(kNewPlugin);
    ProgramRun run(server_.address(), maker_.publicKey, kOldPlugin);
    QVERIFY(offersAnUpdate(run));
    QCOMPARE(run.get("Z标签_最新版本", "text"), QStringLiteral("20150301"));
    QCOMPARE(run.get("Z标签_当前版本", "text"), QStringLiteral("20150208"));
    QCOMPARE(run.get("Z编辑框_更新内容", "plainText"), QStringLiteral("1.增加\n\n2.修正\n\n"));
    QCOMPARE(run.get("图形按钮6_开奖记录", "enabled"), QStringLiteral("false"));

    QVERIFY(run.click("Z按钮_下载更新"));
    QVERIFY(run.ends());
    QVERIFY(run.waitUntil([&] { return QFile::exists(run.path("marker")); }));
    QCOMPARE(run.files(), sorted({"Zanpo.bak", "Zanpo.ini", kNewName, kPlugin, kPlugin + ".bak", "marker"}));
    QCOMPARE(zanpo::test::readBytes(run.path(kPlugin)), kNewPlugin);
    QCOMPARE(zanpo::test::readBytes(run.path(kPlugin + ".bak")), kOldPlugin);
  }

  // The program is what the maker signed, the plugin is not: neither is
  // installed, and the user is told and may close.
  void aSetWithOneFileNotSignedIsRefusedWhole() {
    serve("a tampered plugin");
    ProgramRun run(server_.address(), maker_.publicKey, kOldPlugin);
    QVERIFY(offersAnUpdate(run));
    QVERIFY(run.click("Z按钮_下载更新"));
    QVERIFY(run.shows("Z标签_提示", "text", kRefused));
    for (const char* name : {"Z按钮_下载更新", "Z按钮_取消更新", "图形按钮_关闭"})
      QCOMPARE(run.get(name, "enabled"), QStringLiteral("true"));
    QVERIFY(run.close());
    QVERIFY(run.ends());
    QCOMPARE(run.files(), sorted({"Zanpo", "Zanpo.ini", kPlugin}));
    QCOMPARE(zanpo::test::readBytes(run.path(kPlugin)), kOldPlugin);
  }
};

QTEST_MAIN(UpdateEndToEndTest)
#include "update_end_to_end_test.moc"
