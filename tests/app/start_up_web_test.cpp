#include <QTemporaryDir>
#include <QWindow>

#include "app/main_window.h"
#include "app/widgets/web_view.h"
#include "io/settings_file.h"
#include "support/web_support.h"
#include "tests/io/support/test_server.h"

using namespace zanpo::app;
using namespace zanpo::app::test;
using zanpo::test::Response;
using zanpo::test::TestServer;

// The window as it was painted for the first time: how many web views it
// held, and its native window.
struct FirstPaint : QObject {
  explicit FirstPaint(QWidget& window) : window_(window) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && views < 0) {
      views = int(engineViewsIn(&window_).size());
      nativeWindow = window_.winId();
      surface = window_.windowHandle()->surfaceType();
    }
    return false;
  }
  QWidget& window_;
  int views = -1;
  WId nativeWindow = 0;
  QSurface::SurfaceType surface = QSurface::RasterSurface;
};

class StartUpWebTest : public QObject {
  Q_OBJECT

 private slots:
  // The web engine never holds up the first sight of the window: the
  // software page is its first view, and it comes after the first paint.
  // Nor does the view paint the whole window a second time, on a new native
  // window, as it would if it switched the window to another kind of surface.
  void theSoftwarePageLoadsOnceTheWindowIsPaintedAndLeavesItAsItWas() {
    TestServer server;
    server.serve("/soft/soft.htm", Response::html("<title>soft</title>"));
    QTemporaryDir dir;
    zanpo::SettingsFile(dir.filePath("Zanpo.ini"))
        .write(QStringLiteral("软件设置参数"), QStringLiteral("服务器"), server.address());
    MainWindow window{zanpo::ProgramDir(dir.path())};
    FirstPaint seen(window);
    window.startUp();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!engineViewsIn(&window).isEmpty());
    QCOMPARE(seen.views, 0);
    QCOMPARE(engineViewsIn(&window).size(), 1);
    auto* view = window.findChild<WebView*>("A超文本浏览框");
    QVERIFY(view);
    QCOMPARE(view->geometry(), QRect(526, 36, 243, 161));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("soft"), kWebWaitMs);
    QCOMPARE(view->url(), QUrl(server.address() + "/soft/soft.htm#Zanpo20150208"));
    QCOMPARE(pagesRequested(server), QStringList{"/soft/soft.htm"});
    QCOMPARE(window.winId(), seen.nativeWindow);
    QCOMPARE(window.windowHandle()->surfaceType(), seen.surface);
  }
};

QTEST_MAIN(StartUpWebTest)
#include "start_up_web_test.moc"
