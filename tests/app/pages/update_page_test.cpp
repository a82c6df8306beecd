#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

#include "app/pages/update_page.h"
#include "app/text/update_texts.h"
#include "app_fixture.h"
#include "io/updater.h"
#include "tests/io/support/key_pair.h"
#include "tests/io/support/temp_files.h"
#include "tests/io/support/test_server.h"

using namespace zanpo;
using namespace zanpo::app;
using zanpo::app::test::AppFixture;
using zanpo::test::KeyPair;
using zanpo::test::Response;

namespace {

// Leaves a marker beside itself when it runs.
const QByteArray kNewProgram = "#!/bin/sh\necho started > \"$(dirname \"$0\")/marker\"\n";
const QString kNewName = QStringLiteral("砚溪挑码助手2015 build 20150301.exe");
constexpr int kWaitMs = 20000;

QStringList sorted(QStringList names) {
  names.sort();
  return names;
}

// A window whose server is the test's own, with the maker's key generated here.
struct UpdateFixture {
  KeyPair maker;
  zanpo::test::TestServer server;
  AppFixture app;

  explicit UpdateFixture(bool selfUpdate = true)
      : app(QStringLiteral("[软件设置参数]\r\n服务器=%1\r\n").arg(server.address()), QStringLiteral("原来"),
            maker.publicKey, selfUpdate) {
    server.serve(Updater::kVersionPath, Response::ok("20150301 1.A@2.B\n"));
    serveProgram(Response::ok(kNewProgram), Response::ok(maker.manifest("20150301", {{"Zanpo.exe", kNewProgram}})));
    zanpo::test::writeBytes(app.path("Zanpo"), "the running program");
  }
  void serveProgram(Response executable, Response manifest) {
    server.serve(Updater::resourcePath("Zanpo.exe"), std::move(executable));
    server.serve(Updater::kManifestPath, std::move(manifest));
  }
  int pageIndex() const { return app.find<QStackedWidget>("AAAAA高级选择夹")->currentIndex(); }
  bool enabled(const char* name) const { return app.find(name)->isEnabled(); }
  QString text(const char* name) const { return app.find<QLabel>(name)->text(); }
  // What the first tick of AA时钟 does, without its five seconds.
  bool offer() {
    app.find<QTimer>("AA时钟")->start(0);
    return QTest::qWaitFor([&] { return pageIndex() == kUpdatePageIndex; }, kWaitMs);
  }
  bool downloadEnds() {
    app.click("Z按钮_下载更新");
    return QTest::qWaitFor([&] { return !text("Z标签_提示").isEmpty() || !app.window->isVisible(); }, kWaitMs);
  }
  void typeInMemo() {
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    editor->selectAll();
    QTest::keyClicks(editor, "typed");
  }
  // The names in the program directory, compared as a set.
  QStringList files() const { return zanpo::test::namesIn(app.dir.path()); }
  bool started() const { return QTest::qWaitFor([&] { return QFile::exists(app.path("marker")); }, kWaitMs); }
};

}  // namespace

Q_DECLARE_METATYPE(zanpo::test::Response)

class UpdatePageTest : public QObject {
  Q_OBJECT

 private slots:
  void aNewerBuildIsOfferedWithNavigationLocked() {
    UpdateFixture f;
    f.app.click("图形按钮3_分析预测");
    QVERIFY(f.offer());
    QCOMPARE(f.text("Z标签_最新版本"), QStringLiteral("20150301"));
    QCOMPARE(f.text("Z标签_当前版本"), QStringLiteral("20150208"));
    QCOMPARE(f.app.find<QPlainTextEdit>("Z编辑框_更新内容")->toPlainText(), QStringLiteral("1.A\n\n2.B\n\n"));
    QVERIFY(f.app.find("Z进度条")->isHidden());
    QVERIFY(f.app.find("Z标签_进度")->isHidden());
    for (int k = 1; k <= kNavigationButtonCount; ++k)
      QVERIFY(!f.enabled(navigationEntry(k).button.data()));

    // Cancel unlocks and shows page 0; the checked button stays the one clicked last.
    f.app.click("Z按钮_取消更新");
    QCOMPARE(f.pageIndex(), 0);
    QVERIFY(f.enabled("图形按钮1_首页"));
    QVERIFY(f.app.find<QAbstractButton>("图形按钮3_分析预测")->isChecked());
    QVERIFY(!f.app.find<QAbstractButton>("图形按钮1_首页")->isChecked());
  }

  // A program that the system's package manager updates: the newer build
  // and its notes are shown, with the word to update through the manager,
  // and nothing can be downloaded.
  void aProgramOfAPackageLeavesTheNewerBuildToThePackageManager() {
    UpdateFixture f(false);
    QVERIFY(f.offer());
    QCOMPARE(f.text("Z标签_提示"), QStringLiteral("有新版本：20150301。请通过系统的软件包管理器更新。"));
    QCOMPARE(f.text("Z标签_最新版本"), QStringLiteral("20150301"));
    QCOMPARE(f.app.find<QPlainTextEdit>("Z编辑框_更新内容")->toPlainText(), QStringLiteral("1.A\n\n2.B\n\n"));
    QVERIFY(f.app.find("Z按钮_下载更新")->isHidden());
    f.app.click("Z按钮_取消更新");
    QCOMPARE(f.pageIndex(), 0);
    QVERIFY(f.app.window->close());
    f.app.window.reset();
    QCOMPARE(f.server.requestCount(Updater::kManifestPath), 0);
    QCOMPARE(f.files(), (QStringList{"Zanpo", "Zanpo.ini", "备忘录.txt"}));
  }

  void aBuildNotNewerShowsNothing() {
    UpdateFixture f;
    f.server.serve(Updater::kVersionPath, Response::ok("20150208 1.A\n"));
    f.app.find<QTimer>("AA时钟")->start(0);
    QVERIFY(QTest::qWaitFor([&] { return f.server.requestCount(Updater::kVersionPath) == 1; }, kWaitMs));
    QTest::qWait(200);
    QCOMPARE(f.pageIndex(), 0);
    QVERIFY(f.enabled("图形按钮2_统计器"));
  }

  // A newer build with long notes is offered; an answer longer than any
  // version file is refused, and the update page says so with nothing to
  // download and the navigation free.
  void longNotesAreOfferedAndAnAnswerTooLongIsRefusedAloud() {
    {
      UpdateFixture f;
      const QByteArray longNotes = "20150301 " + QByteArray(60 * 1024, 'n') + "@2.B\n";
      f.server.serve(Updater::kVersionPath, Response::ok(longNotes));
      QVERIFY(f.offer());
      QVERIFY(f.app.find<QPlainTextEdit>("Z编辑框_更新内容")->toPlainText().endsWith(QStringLiteral("2.B\n\n")));
    }
    UpdateFixture g;
    g.server.serve(Updater::kVersionPath,
                   Response::ok("20150301 " + QByteArray(Updater::kMaxVersionFileBytes, 'n') + "\n"));
    QVERIFY(g.offer());
    QCOMPARE(g.text("Z标签_提示"), QStringLiteral("服务器的版本信息超过 64 KiB，已拒绝。@_@ 下次启动时再检查更新。"));
    QCOMPARE(g.text("Z标签_最新版本"), QString());
    QVERIFY(g.app.find("Z按钮_下载更新")->isHidden());
    QVERIFY(g.enabled("图形按钮2_统计器"));
    g.app.click("Z按钮_取消更新");
    QCOMPARE(g.pageIndex(), 0);
    QCOMPARE(g.server.requestCount(Updater::kManifestPath), 0);
  }

  // A server that never answers: the download runs, 0 % shown, nothing to click but Esc.
  void whileDownloadingOnlyEscOrTheWindowSystemCloses() {
    UpdateFixture f;
    f.serveProgram(Response::slow(), Response::slow());
    QVERIFY(f.offer());
    f.app.click("Z按钮_下载更新");
    QVERIFY(!f.enabled("Z按钮_下载更新"));
    QVERIFY(!f.enabled("Z按钮_取消更新"));
    QVERIFY(!f.enabled("图形按钮_关闭"));
    QVERIFY(f.app.find("Z进度条")->isVisible());
    QCOMPARE(f.app.find<QProgressBar>("Z进度条")->value(), 0);
    QCOMPARE(f.text("Z标签_进度"), QStringLiteral("0%"));
    QVERIFY(f.app.find<QTimer>("Z时钟1")->isActive());
    QCOMPARE(f.app.find<QTimer>("Z时钟1")->interval(), 500);

    QTest::keyClick(f.app.window.get(), Qt::Key_Escape);
    QVERIFY(!f.app.window->isVisible());
    f.app.window.reset();
    QCOMPARE(f.files(), (QStringList{"Zanpo", "Zanpo.ini", "备忘录.txt"}));
  }

  // Like the other pages: on the page's panel, the group with its caption inside it.
  void thePageStandsOnThePanelOfTheOthers() {
    UpdateFixture f;
    QWidget* group = f.app.find("Z分组框_自动更新");
    const QRect page(QPoint(), f.app.find("AAAAA高级选择夹")->size());
    QCOMPARE(f.app.find("Z标签")->parentWidget(), group->parentWidget());
    QCOMPARE(f.app.find("Z标签")->geometry(), page);
    QVERIFY(page.adjusted(6, 6, -6, -6).contains(group->geometry()));
  }

  // A transfer that failed says so, a file or manifest that the server does
  // not have among them; a download that came but is not what the maker
  // signed says it was refused.
  void aFailedDownloadSaysSoAndGivesTheButtonsBack_data() {
    const QString failed = QStringLiteral("下载更新失败！@_@ 请重新下载或检查网络连接！");
    const QString refused = QStringLiteral("更新文件校验失败，已拒绝安装。@_@");
    QTest::addColumn<Response>("executable");
    QTest::addColumn<QString>("manifest");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << Response::withStatus(404, zanpo::test::htmlErrorPage()) << "signed" << failed;
    QTest::newRow("truncated") << Response::truncated(kNewProgram) << "signed" << failed;
    QTest::newRow("signed by a stranger") << Response::ok(kNewProgram) << "stranger" << refused;
    QTest::newRow("not the signed bytes") << Response::ok(kNewProgram + "#") << "signed" << refused;
    QTest::newRow("no manifest") << Response::ok(kNewProgram) << "missing" << failed;
  }
  void aFailedDownloadSaysSoAndGivesTheButtonsBack() {
    QFETCH(Response, executable);
    QFETCH(QString, manifest);
    QFETCH(QString, message);
    UpdateFixture f;
    const QByteArray signedManifest =
        (manifest == "signed" ? f.maker : KeyPair()).manifest("20150301", {{"Zanpo.exe", kNewProgram}});
    f.serveProgram(executable, manifest == "missing" ? Response::withStatus(404, zanpo::test::htmlErrorPage())
                                                     : Response::ok(signedManifest));
    QVERIFY(f.offer());
    QVERIFY(f.downloadEnds());
    QCOMPARE(f.text("Z标签_提示"), message);
    for (const char* name : {"Z按钮_下载更新", "Z按钮_取消更新", "图形按钮_关闭"}) QVERIFY2(f.enabled(name), name);
    QVERIFY(!f.app.find<QTimer>("Z时钟1")->isActive());
    QVERIFY(f.app.find("Z进度条")->isHidden());
    QVERIFY(f.app.window->close());
    f.app.window.reset();
    QCOMPARE(f.files(), (QStringList{"Zanpo", "Zanpo.ini", "备忘录.txt"}));
  }

  // A verified download ends the window through the ordinary close, so a
  // modified memo is asked about first instead of being thrown away.
  void aVerifiedDownloadClosesThroughTheMemoQuestion_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("memoAfter");
    QTest::newRow("memo unchanged") << false << QMessageBox::Cancel << "原来";
    QTest::newRow("Yes saves, then swaps") << true << QMessageBox::Yes << "typed";
    QTest::newRow("No swaps") << true << QMessageBox::No << "原来";
  }
  void aVerifiedDownloadClosesThroughTheMemoQuestion() {
    QFETCH(bool, modified);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, memoAfter);
    UpdateFixture f;
    if (modified) f.typeInMemo();
    f.app.questions.answer = answer;
    QVERIFY(f.offer());
    QVERIFY(f.downloadEnds());
    QVERIFY(!f.app.window->isVisible());
    QCOMPARE(f.app.questions.asked.size(), modified ? 1 : 0);
    QCOMPARE(f.app.readFile("备忘录.txt"), memoAfter);
    f.app.window.reset();
    QVERIFY(f.started());
    QCOMPARE(f.files(), sorted({"Zanpo.bak", "Zanpo.ini", kNewName, "备忘录.txt", "marker"}));
  }

  void cancellingTheMemoQuestionKeepsTheUpdateForTheNextClose() {
    UpdateFixture f;
    f.typeInMemo();
    f.app.questions.answer = QMessageBox::Cancel;
    QVERIFY(f.offer());
    f.app.click("Z按钮_下载更新");
    QVERIFY(QTest::qWaitFor([&] { return f.app.questions.asked.size() == 1; }, kWaitMs));
    QVERIFY(f.app.window->isVisible());
    QCOMPARE(f.files().filter(QRegularExpression("^Zanpo\\.exe\\.\\w{6}\\.tmp$")).size(), 1);
    QCOMPARE(f.text("Z标签_提示"), QStringLiteral("新版本已经下载完成，关闭本程序时自动安装！^_^"));
    QVERIFY(f.enabled("图形按钮_关闭"));
    QVERIFY(f.enabled("图形按钮5_备忘录"));

    f.app.questions.answer = QMessageBox::No;
    f.app.click("图形按钮_关闭");
    QVERIFY(!f.app.window->isVisible());
    f.app.window.reset();
    QVERIFY(f.started());
    QCOMPARE(f.files(), sorted({"Zanpo.bak", "Zanpo.ini", kNewName, "备忘录.txt", "marker"}));
  }

  void cancelThenCloseInstallsNothing() {
    UpdateFixture f;
    zanpo::test::writeBytes(f.app.path(Updater::sharedDownloadName("Zanpo.exe")), kNewProgram);  // left by an earlier run
    QVERIFY(f.offer());
    f.app.click("Z按钮_取消更新");
    QVERIFY(f.app.window->close());
    f.app.window.reset();
    QCOMPARE(f.files(), (QStringList{"Zanpo", "Zanpo.ini", "备忘录.txt"}));
  }

  // The new program's name is taken by the time the window closes: the
  // window stays, says so, and nothing is renamed.
  void anUpdateThatCannotBeInstalledKeepsTheWindowOpenAndSaysWhy() {
    UpdateFixture f;
    QVERIFY(f.offer());
    QVERIFY(QDir(f.app.dir.path()).mkdir(kNewName));
    QVERIFY(f.downloadEnds());
    QVERIFY(f.app.window->isVisible());
    QCOMPARE(f.pageIndex(), kUpdatePageIndex);
    QCOMPARE(f.text("Z标签_提示"), QString::fromUtf8(update_messages::kInstallFailed));
    QVERIFY(f.enabled("Z按钮_下载更新"));
    QVERIFY(f.enabled("图形按钮_关闭"));
    QCOMPARE(f.files(), (QStringList{"Zanpo", "Zanpo.ini", "备忘录.txt"}));

    QVERIFY(f.app.window->close());
    f.app.window.reset();
    QCOMPARE(f.files(), (QStringList{"Zanpo", "Zanpo.ini", "备忘录.txt"}));
    QVERIFY(QFileInfo(f.app.path(kNewName)).isDir());
  }
};

QTEST_MAIN(UpdatePageTest)
#include "update_page_test.moc"
