#include <QTemporaryDir>
#include <QWebEngineView>

#include "app/main_window.h"
#include "io/settings_file.h"
#include "support/web_support.h"
#include "tests/io/support/test_server.h"

using namespace zanpo::app;
using namespace zanpo::app::test;
using zanpo::test::Response;
using zanpo::test::TestServer;

// How many web views the window held when it was painted for the first time.
struct ViewsAtFirstPaint : QObject {
  explicit ViewsAtFirstPaint(QWidget& window) : window_(window) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && count < 0) count = int(window_.findChildren<QWebEngineView*>().size());
    return false;
  }
  QWidget& window_;
  int count = -1;
};

class StartUpWebTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

 private slots:
  // The web engine never holds up the first sight of the window: the
  // software page is its first view, and it comes after the first paint.
  void theSoftwarePageLoadsOnceTheWindowIsPainted() {
    TestServer server;
    server.serve("/soft/soft.htm", Response::html("<title>soft</title>"));
    QTemporaryDir dir;
    zanpo::SettingsFile(dir.filePath("Zanpo.ini"))
        .write(QStringLiteral("软件设置参数"), QStringLiteral("服务器"), server.address());
    MainWindow window{zanpo::ProgramDir(dir.path())};
    ViewsAtFirstPaint seen(window);
    window.startUp();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.findChild<QWebEngineView*>());
    QCOMPARE(seen.count, 0);
    QCOMPARE(window.findChildren<QWebEngineView*>().size(), 1);
    auto* view = window.findChild<QWebEngineView*>("A超文本浏览框");
    QVERIFY(view);
    QCOMPARE(view->geometry(), QRect(526, 13, 243, 220));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("soft"), kWebWaitMs);
    QCOMPARE(view->url(), QUrl(server.address() + "/soft/soft.htm#Zanpo20150208"));
    QCOMPARE(pagesRequested(server), QStringList{"/soft/soft.htm"});
  }
};

QTEST_MAIN(StartUpWebTest)
#include "start_up_web_test.moc"
