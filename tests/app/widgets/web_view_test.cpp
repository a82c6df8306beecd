#include <QWebEngineSettings>

#include "app/widgets/web_view.h"
#include "support/engine_inspection.h"
#include "tests/io/support/test_server.h"

using namespace zanpo::app;
using namespace zanpo::app::test;
using zanpo::test::Response;
using zanpo::test::TestServer;

namespace {

// Addresses refused here are never navigated.
const QString kRefused = QStringLiteral("(refused)");

QByteArray titled(const QByteArray& title, const QByteArray& body = {}) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body +
         "</body></html>";
}

}  // namespace

class WebViewTest : public QObject {
  Q_OBJECT

 private slots:
  void typedAddresses_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("navigated");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << "   " << "";
    QTest::newRow("no scheme") << "www.yanxi.example/soft/a.htm#x" << "http://www.yanxi.example/soft/a.htm#x";
    QTest::newRow("host and port") << "127.0.0.1:8080/live" << "http://127.0.0.1:8080/live";
    QTest::newRow("name and port") << "localhost:8080" << "http://localhost:8080";
    QTest::newRow("upper-case https") << " HTTPS://Live.Example/tv " << "https://live.example/tv";
    QTest::newRow("file") << "file:///etc/passwd" << kRefused;
    QTest::newRow("upper-case file") << "FILE:/etc/passwd" << kRefused;
    QTest::newRow("local path") << "/etc/passwd" << kRefused;
    QTest::newRow("javascript") << "javascript:alert(1)" << kRefused;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << kRefused;
    QTest::newRow("view-source") << "view-source:http://a.example" << kRefused;
    QTest::newRow("ftp") << "ftp://a.example/x" << kRefused;
    QTest::newRow("about") << "about:blank" << kRefused;
    QTest::newRow("no host") << "http://" << kRefused;
    QTest::newRow("scheme without slashes") << "http:a.example" << kRefused;
  }
  void typedAddresses() {
    QFETCH(QString, typed);
    QFETCH(QString, navigated);
    const std::optional<QUrl> url = WebView::navigableAddress(typed);
    QCOMPARE(url ? url->toString() : kRefused, navigated);
  }

  void pagesCannotReachLocalFilesNorOpenWindows() {
    WebView view("v", {0, 0, 300, 200}, nullptr);
    QWebEngineSettings* s = engineOf(&view)->settings();
    QVERIFY(!s->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    QVERIFY(!s->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));

    TestServer server;
    server.serve("/popup.htm",
                 Response::html(titled("", "<script>document.title = window.open('/other.htm') ? 'opened' : "
                                           "'refused';</script>")));
    view.show();
    QVERIFY(view.navigate(server.address() + "/popup.htm"));
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("refused"), kWebWaitMs);
    QVERIFY(!pagesRequested(server).contains("/other.htm"));
  }

  void loadsTheAddressWithItsFragment() {
    TestServer server;
    server.serve("/soft/kaijiangriqi.htm", Response::html(titled("dates")));
    WebView view("v", {0, 0, 300, 200}, nullptr);
    view.show();
    const QString address = server.address() + "/soft/kaijiangriqi.htm#Zanpo";
    QVERIFY(view.navigate(address));
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("dates"), kWebWaitMs);
    QCOMPARE(view.url(), QUrl(address));
    QCOMPARE(view.address(), QUrl(address));
    QCOMPARE(pagesRequested(server), QStringList{"/soft/kaijiangriqi.htm"});
  }

  void aPageThatCannotBeLoadedShowsOurs_data() {
    QTest::addColumn<QString>("address");
    TestServer server;
    QTest::newRow("404") << "/missing.htm";
    // A port nobody listens on any more.
    QTest::newRow("refused connection") << QStringLiteral("http://127.0.0.1:%1/soft/a.htm").arg(QUrl(server.address()).port());
  }
  void aPageThatCannotBeLoadedShowsOurs() {
    QFETCH(QString, address);
    TestServer server;
    server.serve("/missing.htm", Response::withStatus(404, zanpo::test::htmlErrorPage()));
    if (address.startsWith('/')) address.prepend(server.address());
    WebView view("v", {0, 0, 300, 200}, nullptr);
    view.show();
    QVERIFY(view.navigate(address));
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("无法打开网页"), kWebWaitMs);
    QVERIFY(pageText(&view).contains(address));
    // The address stays the one asked for, ready for a second try.
    QCOMPARE(view.address(), QUrl(address));
  }

  void aRefusedAddressIsNotLoaded() {
    WebView view("v", {0, 0, 300, 200}, nullptr);
    view.show();
    QVERIFY(!view.navigate("javascript:document.title='ran'"));
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("网址无效！"), kWebWaitMs);
    QVERIFY(pageText(&view).contains("javascript:document.title='ran'"));
    QCOMPARE(view.address(), QUrl());
  }
};

QTEST_MAIN(WebViewTest)
#include "web_view_test.moc"
