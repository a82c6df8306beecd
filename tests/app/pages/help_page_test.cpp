#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/opened_web_pages.h"
#include "app/pages/help_page.h"
#include "app/widgets/web_view.h"
#include "core/records/draw_table.h"
#include "support/web_support.h"
#include "tests/io/support/test_server.h"

using namespace zanpo::app;
using namespace zanpo::app::test;
using zanpo::test::Response;
using zanpo::test::TestServer;

namespace {

// The help page over a settings file that names the test's server, with the
// machine online or not as the test says.
struct HelpFixture {
  TestServer server;
  QTemporaryDir dir;
  bool online = false;
  OpenedWebPages opened;
  HelpPage page;

  explicit HelpFixture(bool serverDown = false)
      : page(settings(serverDown ? downServer() : server.address()), opened, [this] { return online; }) {
    server.serve("/soft/help.html", Response::html("<title>web help</title>"));
    page.resize(790, 543);
    page.show();
  }
  // A server that is down: a port nobody listens on any more.
  static QString downServer() { return TestServer().address(); }
  zanpo::SettingsFile settings(const QString& address) {
    zanpo::SettingsFile file(dir.filePath("Zanpo.ini"));
    file.write(QStringLiteral("软件设置参数"), QStringLiteral("服务器"), address);
    return file;
  }
  // The control the user sees in the middle of the help area.
  QWidget* inFront() const {
    QWidget* w = page.childAt(395, 271);
    while (w && w->parentWidget() != &page) w = w->parentWidget();
    return w;
  }
};

}  // namespace

class HelpPageTest : public QObject {
  Q_OBJECT

 private slots:
  void theBuiltInHelpHasItsFourSections() {
    HelpFixture help;
    auto* text = help.page.findChild<QPlainTextEdit*>("I编辑框_帮助");
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->size(), QSize(758, 520));
    const QString content = text->toPlainText();
    qsizetype at = 0;
    for (const char* heading : {"一、软件简介", "二、声明", "三、使用帮助", "四、版本历史"}) {
      const qsizetype found = content.indexOf(QString::fromUtf8(heading), at);
      QVERIFY2(found > at, heading);
      at = found;
    }
    QVERIFY(content.contains(QStringLiteral("仅供娱乐研究")));
    QVERIFY(content.mid(at).contains(QStringLiteral("20150208")));
  }

  // Every control a player meets on the pages today is explained.
  void theBuiltInHelpCoversEveryPage_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"更新数据", "恢复", "导入", "导出", "走势图表", "当前遗漏", "最大遗漏", "生肖年份", "回测",
                             "挑码记录", "保存本期"})
      QTest::newRow(name) << QString::fromUtf8(name);
  }
  void theBuiltInHelpCoversEveryPage() {
    QFETCH(QString, name);
    HelpFixture help;
    const QString content = help.page.findChild<QPlainTextEdit*>("I编辑框_帮助")->toPlainText();
    QVERIFY2(content.contains(QStringLiteral("\"%1\"").arg(name)), qPrintable(name));
  }

  // Each example of an import layout (a run of lines indented by four
  // ideographic spaces) reads as a table without a bad row.
  void everyImportExampleInTheHelpIsRead() {
    HelpFixture help;
    const QString indent = QStringLiteral("　　　　");
    QStringList examples;
    bool inExample = false;
    for (const QString& line : help.page.findChild<QPlainTextEdit*>("I编辑框_帮助")->toPlainText().split('\n')) {
      const bool exampleLine = line.startsWith(indent);
      if (exampleLine && !inExample) examples << QString();
      if (exampleLine) examples.back() += line.mid(indent.size()) + '\n';
      inExample = exampleLine;
    }
    QCOMPARE(examples.size(), 4);
    for (const QString& example : examples) {
      const std::optional<zanpo::DrawTable> table = zanpo::readDrawTable(example.toStdString());
      QVERIFY2(table && table->draws.size() == 1 && table->bad.empty(), qPrintable(example));
      const zanpo::ImportedDraw& draw = table->draws.front();
      QCOMPARE(QString::fromStdString(draw.recordId()), QStringLiteral("2025072"));
      QCOMPARE(QString::fromStdString(draw.dateText()), QStringLiteral("20250703"));
      QCOMPARE(draw.special, 12);
    }
  }

  void theChoiceIsMadeAtEveryOpening() {
    HelpFixture help;
    auto* text = help.page.findChild<QPlainTextEdit*>("I编辑框_帮助");
    help.page.open();
    QCOMPARE(help.inFront(), text);
    QVERIFY(!help.page.findChild<WebView*>());
    QVERIFY(help.opened.text().isEmpty());

    help.online = true;
    help.page.open();
    auto* web = help.page.findChild<WebView*>("I超文本浏览框_帮助");
    QVERIFY(web);
    QCOMPARE(help.inFront(), web);
    QCOMPARE(web->size(), QSize(758, 520));
    QTRY_COMPARE_WITH_TIMEOUT(web->title(), QStringLiteral("web help"), kWebWaitMs);
    QCOMPARE(web->url(), QUrl(help.server.address() + "/soft/help.html#zanpo"));
    QCOMPARE(help.opened.text(), QStringLiteral("帮助=开 "));

    help.online = false;
    help.page.open();
    QCOMPARE(help.inFront(), text);

    help.online = true;
    help.page.open();
    QCOMPARE(help.inFront(), web);
    QTest::qWait(300);
    QCOMPARE(pagesRequested(help.server), QStringList{"/soft/help.html"});
    QCOMPARE(help.opened.text(), QStringLiteral("帮助=开 "));
  }

  // Online, but the maker's server cannot be reached: the built-in help
  // comes to the front, saying so, and the next opening tries again.
  void anUnreachableWebHelpFallsBackToTheBuiltInHelp() {
    HelpFixture help(true);
    auto* text = help.page.findChild<QPlainTextEdit*>("I编辑框_帮助");
    const QString builtIn = text->toPlainText();
    help.online = true;
    for (int opening = 0; opening < 2; ++opening) {
      help.page.open();
      // The failed load, then the view's own page saying so.
      QSignalSpy loaded(engineViewsIn(help.page.findChild<WebView*>()).value(0), SIGNAL(loadFinished(bool)));
      QTRY_COMPARE_WITH_TIMEOUT(help.inFront(), text, kWebWaitMs);
      QCOMPARE(text->toPlainText(), QStringLiteral("无法连接在线帮助，以下是本软件自带的帮助。\n\n") + builtIn);
      QVERIFY(help.opened.text().isEmpty());
      QTRY_VERIFY_WITH_TIMEOUT(loaded.size() == 2, kWebWaitMs);
    }
    help.online = false;
    help.page.open();
    QCOMPARE(help.inFront(), text);
    QCOMPARE(text->toPlainText(), builtIn);
  }
};

QTEST_MAIN(HelpPageTest)
#include "help_page_test.moc"
