// The program with a plugin file that cannot be loaded: every web view says
// so, and the rest of the window works as ever.
#include <QTest>

#include "io/updater.h"
#include "support/program_run.h"
#include "tests/io/support/test_server.h"

using zanpo::test::ProgramRun;

namespace {

const QString kNotLoaded = QStringLiteral("网页组件无法加载");

}  // namespace

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class PluginNotLoadedTest : public QObject {
  Q_OBJECT

  zanpo::test::TestServer server_;

 private slots:
  void everyWebViewSaysSoAndTheWindowWorks_data() {
    QTest::addColumn<std::optional<QByteArray>>("plugin");
    QTest::newRow("missing") << std::optional<QByteArray>();
    const QByteArray shipped = ProgramRun::shippedPlugin();
    QVERIFY(!shipped.isEmpty());
    QTest::newRow("cut short") << std::optional(shipped.first(shipped.size() / 2));
  }
  void everyWebViewSaysSoAndTheWindowWorks() {
    QFETCH(std::optional<QByteArray>, plugin);
    ProgramRun run(server_.address(), {}, plugin);
    QVERIFY(run.shows("A超文本浏览框", "title", kNotLoaded));
    QVERIFY(run.click("图形按钮4_开奖直播"));
    QVERIFY(run.shows("AAAAA高级选择夹", "currentIndex", "3"));
    for (const char* view : {"B超文本浏览框4", "B超文本浏览框"}) QCOMPARE(run.get(view, "title"), kNotLoaded);
    QVERIFY(run.click("B按钮_现场直播"));
    QVERIFY(run.shows("B按钮_现场直播", "enabled", "false"));
    QCOMPARE(run.get("B超文本浏览框1", "title"), kNotLoaded);
    QVERIFY(run.click("图形按钮2_统计器"));
    QVERIFY(run.shows("AAAAA高级选择夹", "currentIndex", "1"));
    QVERIFY(run.close());
    QVERIFY(run.ends());
    // Nothing but the version file was asked of the server: no web view
    // went looking for its page.
    QStringList requests = server_.requests();
    requests.removeAll(zanpo::Updater::kVersionPath);
    QCOMPARE(requests, QStringList());
  }
};

QTEST_MAIN(PluginNotLoadedTest)
#include "plugin_not_loaded_test.moc"
