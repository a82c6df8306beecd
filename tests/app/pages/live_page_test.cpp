/*
 * Tests the live-draw page through the main window. Each test starts its own TestServer and an
 * AppFixture whose settings name it, then clicks 图形按钮4_开奖直播 to open the page before touching any
 * of its controls. The helpers read the button and channel tables into strings of 1s and 0s, so
 * each state can be checked against one short literal. The tests cover four things: the home and
 * partners pages loading once, switching between the idle, watching and editing states, what a
 * channel shows with a missing or refused address, and which saved addresses survive a restart.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "app/widgets/web_view.h"
#include "app_fixture.h"
#include "support/web_support.h"
#include "tests/io/support/test_server.h"

using namespace zanpo::app;
using namespace zanpo::app::test;
using zanpo::test::Response;
using zanpo::test::TestServer;

namespace {

// The order matters: enabledButtons reports in this order, so "010" means only 停止直播 is enabled.
const QStringList kButtons = {"B按钮_现场直播", "B按钮_停止直播", "B按钮_设置开奖网址"};
// The tests pair kChannels[i] with setting 网址i+1, so channel 1 reads 网址1, and channelsShown
// reports the channels in this order.
const QStringList kChannels = {"B超文本浏览框1", "B超文本浏览框2", "B超文本浏览框3"};

// Which of the three buttons are enabled, in table order, as "110".
QString enabledButtons(const AppFixture& app) {
  QString out;
  for (const QString& name : kButtons) out += app.find(name)->isEnabled() ? '1' : '0';
  return out;
}

// Same encoding as enabledButtons, but for visibility: "000" means no channel view is shown.
QString channelsShown(const AppFixture& app) {
  QString out;
  for (const QString& name : kChannels) out += app.find(name)->isVisible() ? '1' : '0';
  return out;
}

// The tests wait on a view's title, which changes only once the page has loaded, so the title is
// all a served page needs.
Response titled(const QByteArray& title) { return Response::html("<title>" + title + "</title>"); }

}  // namespace

class LivePageTest : public QObject {
  Q_OBJECT

 private slots:
  void theHomeAndPartnersPagesLoadOnce() {
    TestServer server;
    server.serve("/", titled("home"));
    server.serve("/soft/HeZuoHuoBan.htm", titled("partners"));
    AppFixture app(serverSettings(server));
    // The home view does not exist until the page is first opened.
    QVERIFY(!app.window->findChild<WebView*>("B超文本浏览框4"));
    app.click("图形按钮4_开奖直播");
    auto* home = app.find<WebView>("B超文本浏览框4");
    auto* partners = app.find<WebView>("B超文本浏览框");
    QTRY_COMPARE_WITH_TIMEOUT(home->title(), QStringLiteral("home"), kWebWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(partners->title(), QStringLiteral("partners"), kWebWaitMs);
    QCOMPARE(home->url(), QUrl(server.address() + "/#Zanpo"));
    QCOMPARE(partners->url(), QUrl(server.address() + "/soft/HeZuoHuoBan.htm#Zanpo"));
    app.click("图形按钮4_开奖直播");
    // The pause gives a second load, if one were started, time to reach the server before the
    // requests are counted.
    QTest::qWait(300);
    // The filter keeps only the home and partners requests, so exactly one of each shows that the
    // second opening loaded nothing.
    QCOMPARE(pagesRequested(server).filter(QRegularExpression("^/(soft/HeZuoHuoBan.htm)?$")),
             (QStringList{"/", "/soft/HeZuoHuoBan.htm"}));
  }

  // Idle, watching and editing, with the buttons and views each one shows.
  void theThreeStates() {
    TestServer server;
    AppFixture app(serverSettings(server));
    app.click("图形按钮4_开奖直播");
    auto* home = app.find<WebView>("B超文本浏览框4");
    auto* box = app.find<QGroupBox>("B分组框");
    QCOMPARE(enabledButtons(app), "111");
    QVERIFY(home->isVisible());
    QVERIFY(box->isHidden());
    QCOMPARE(channelsShown(app), "111");
    QVERIFY(app.find<QWidget>("B超文本浏览框")->isVisible());

    app.click("B按钮_现场直播");
    // While watching, only 停止直播 stays enabled, and the channel views stay shown.
    QCOMPARE(enabledButtons(app), "010");
    QVERIFY(home->isHidden());
    QCOMPARE(channelsShown(app), "111");

    app.click("B按钮_停止直播");
    QCOMPARE(enabledButtons(app), "111");
    QVERIFY(home->isVisible());

    app.click("B按钮_设置开奖网址");
    // Editing disables all three buttons and hides every view except the settings box.
    QCOMPARE(enabledButtons(app), "000");
    QVERIFY(box->isVisible());
    QVERIFY(home->isHidden());
    QCOMPARE(channelsShown(app), "000");
    // The box is the last child of its parent, so it is stacked above the views beside it.
    QCOMPARE(box->parentWidget()->children().last(), box);

    app.click("B按钮_关闭");
    QCOMPARE(enabledButtons(app), "111");
    QVERIFY(box->isHidden());
    QVERIFY(home->isVisible());
  }

  void stoppingSendsTheChannelsToTheHomePage() {
    TestServer server;
    server.serve("/", titled("home"));
    server.serve("/tv", titled("tv"));
    // Only 网址1 is set. Stopping still sends all three channels to the home page, including the two
    // that never played.
    AppFixture app(serverSettings(server, QStringLiteral("[开奖网址]\r\n网址1=%1/tv\r\n").arg(server.address())));
    app.click("图形按钮4_开奖直播");
    app.click("B按钮_现场直播");
    auto* first = app.find<WebView>("B超文本浏览框1");
    QTRY_COMPARE_WITH_TIMEOUT(first->title(), QStringLiteral("tv"), kWebWaitMs);
    app.click("B按钮_停止直播");
    for (const QString& name : kChannels)
      QTRY_COMPARE_WITH_TIMEOUT(app.find<WebView>(name)->title(), QStringLiteral("home"), kWebWaitMs);
  }

  // A channel without an address says where to set one instead of staying
  // blank; the others play.
  void aChannelWithoutAnAddressSaysHowToSetIt() {
    TestServer server;
    server.serve("/tv", titled("tv"));
    AppFixture app(serverSettings(server, QStringLiteral("[开奖网址]\r\n网址2=%1/tv\r\n").arg(server.address())));
    app.click("图形按钮4_开奖直播");
    app.click("B按钮_现场直播");
    const QStringList titles = {QStringLiteral("开奖网址1未设置"), QStringLiteral("tv"), QStringLiteral("开奖网址3未设置")};
    for (int i = 0; i < 3; ++i) QTRY_COMPARE_WITH_TIMEOUT(app.find<WebView>(kChannels[i])->title(), titles[i], kWebWaitMs);
    // The unset channel loads no address; its title comes from the note itself.
    QCOMPARE(app.find<WebView>(kChannels[0])->address(), QUrl());
    // The box named in the note is the one that sets the channel.
    app.click("B按钮_停止直播");
    app.click("B按钮_设置开奖网址");
    QCOMPARE(app.find<QLabel>("B标签1")->text(), QStringLiteral("开奖网址1："));
  }

  void typedAddressesPlayAtOnceAndSavedOnesSurviveARestart() {
    TestServer server;
    server.serve("/saved", titled("saved"));
    server.serve("/typed", titled("typed"));
    AppFixture app(serverSettings(server));
    app.click("图形按钮4_开奖直播");
    app.click("B按钮_设置开奖网址");
    auto* first = app.find<QLineEdit>("B编辑框_开奖网址1");
    first->setText(server.address() + "/saved");
    app.click("B按钮_保存");
    auto* note = app.find<QLabel>("B标签_设置开奖网址提示");
    QCOMPARE(note->text(), QStringLiteral("保存成功！＾_＾"));
    QVERIFY(note->isVisible());
    QVERIFY(app.find("B分组框")->isVisible());
    QVERIFY(app.find("B超文本浏览框4")->isHidden());
    // Saving leaves the settings box open, and the note stays visible while the 5000 ms timer
    // runs.
    QCOMPARE(app.window->findChild<QTimer*>("B时钟")->interval(), 5000);

    // Typed but not saved: played now, gone after a restart.
    first->setText(QUrl(server.address()).authority() + "/typed");
    app.click("B按钮_关闭");
    app.click("B按钮_现场直播");
    QTRY_COMPARE_WITH_TIMEOUT(app.find<WebView>("B超文本浏览框1")->title(), QStringLiteral("typed"), kWebWaitMs);

    // A second window over the same program directory reads Zanpo.ini afresh, so only saved values
    // reach it.
    MainWindow restarted{zanpo::ProgramDir(app.dir.path())};
    restarted.startUp();
    QTRY_VERIFY(restarted.isStartedUp());
    QCOMPARE(restarted.findChild<QLineEdit*>("B编辑框_开奖网址1")->text(), server.address() + "/saved");
    QCOMPARE(restarted.findChild<QLineEdit*>("B编辑框_开奖网址2")->text(), QString());
  }

  void aRefusedAddressIsNeitherSavedNorPlayed() {
    TestServer server;
    AppFixture app(serverSettings(server, QStringLiteral("[开奖网址]\r\n网址2=www.yanxi.example\r\n")));
    app.click("图形按钮4_开奖直播");
    app.click("B按钮_设置开奖网址");
    // A file URL is refused when saving.
    app.find<QLineEdit>("B编辑框_开奖网址2")->setText("file:///etc/passwd");
    app.click("B按钮_保存");
    QCOMPARE(app.find<QLabel>("B标签_设置开奖网址提示")->text(), QStringLiteral("网址无效！"));
    // The refused value never replaces the address already in the settings file.
    QVERIFY(app.readFile("Zanpo.ini").contains(QStringLiteral("网址2=www.yanxi.example")));
    app.click("B按钮_关闭");
    app.click("B按钮_现场直播");
    auto* second = app.find<WebView>("B超文本浏览框2");
    QTRY_COMPARE_WITH_TIMEOUT(second->title(), QStringLiteral("网址无效！"), kWebWaitMs);
    // The refused channel shows the refusal as its title and loads no address.
    QCOMPARE(second->address(), QUrl());
  }
};

QTEST_MAIN(LivePageTest)
#include "live_page_test.moc"
