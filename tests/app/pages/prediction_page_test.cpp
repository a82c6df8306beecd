/*
 * Drives the analysis page of the whole application through AppFixture against a local TestServer,
 * checking its date box, report box, clipboard copy, copy to the memo and its two web views. Each
 * test builds its own server and fixture, then clicks "图形按钮3_分析预测" before using the page's
 * controls, which it finds by object name. Expected reports come from the core's predictionReport
 * through reportOf, so the tests compare the page against the core rather than against fixed text,
 * with one spot check of a known line.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/widgets/lunar_date_box.h"
#include "app/widgets/web_view.h"
#include "app_fixture.h"
#include "core/prediction/prediction.h"
#include "support/web_support.h"
#include "tests/io/support/test_server.h"

using namespace zanpo::app;
using namespace zanpo::app::test;
using zanpo::test::Response;
using zanpo::test::TestServer;

namespace {

// Builds the report the page is expected to produce for a day, from the day's year, month and day
// and the fixed string passed to predictionReport; the result keeps whatever line endings
// predictionReport writes.
QString reportOf(const QDate& day) {
  return QString::fromStdString(zanpo::predictionReport(day.year(), day.month(), day.day(), "砚溪挑码助手2015"));
}

}  // namespace

class PredictionPageTest : public QObject {
  Q_OBJECT

 private slots:
  void theDateStartsAtTodayAndStepsAcrossMonthAndYearEnds() {
    TestServer server;
    AppFixture app(serverSettings(server));
    auto* date = app.find<LunarDateBox>("C农历日期框");
    // The box starts at the current date even before the page is first opened.
    QCOMPARE(date->date(), QDate::currentDate());
    app.click("图形按钮3_分析预测");
    date->setDate({2015, 1, 1});
    // Stepping back from 2015-01-01 must roll both month and year to 2014-12-31, and the two steps
    // forward then cross the year end again to 2015-01-02.
    app.click("C按钮_前一天");
    QCOMPARE(date->date(), QDate(2014, 12, 31));
    app.click("C按钮_后一天");
    app.click("C按钮_后一天");
    QCOMPARE(date->date(), QDate(2015, 1, 2));
    // 2016 is a leap year, so one step from 28 February must land on the 29th and not on 1 March.
    date->setDate({2016, 2, 28});
    app.click("C按钮_后一天");
    QCOMPARE(date->date(), QDate(2016, 2, 29));
  }

  void reportsAccumulateAndGoToTheClipboard() {
    TestServer server;
    AppFixture app(serverSettings(server));
    app.click("图形按钮3_分析预测");
    auto* note = app.find<QLabel>("C标签_提示");
    // Seeds the clipboard so the check below can show that a copy with no report leaves it as it
    // was.
    QGuiApplication::clipboard()->setText("untouched");
    app.click("C按钮_复制分析结果");
    QCOMPARE(note->text(), QStringLiteral("请先进行分析预测。"));
    QVERIFY(note->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));

    app.find<LunarDateBox>("C农历日期框")->setDate({2015, 2, 8});
    app.click("C按钮_分析预测");
    // A second click appends a second report rather than replacing the first, so the box holds the
    // report twice.
    app.click("C按钮_分析预测");
    const QString report = reportOf({2015, 2, 8});
    // Guards against the page and reportOf agreeing on empty or wrong text: the report for
    // 2015-02-08 must contain this line.
    QVERIFY(report.contains(QStringLiteral("预测杀头：1 0 3 头")));
    auto* box = app.find<QPlainTextEdit>("C编辑框_分析结果");
    // The text edit holds LF where the report has CR LF, while the clipboard check below expects
    // the report's own line endings.
    QCOMPARE(box->toPlainText(), QString(report + report).replace("\r\n", "\n"));
    app.click("C按钮_复制分析结果");
    QCOMPARE(QGuiApplication::clipboard()->text(), report + report);
    QCOMPARE(note->text(), QStringLiteral("分析结果已经复制到剪贴板。"));

    app.click("C按钮_清空");
    QCOMPARE(box->toPlainText(), QString());
  }

  void copyToMemoAppendsSavesAndShowsTheMemo() {
    TestServer server;
    // The second argument is the memo's starting text, which the saved memo file must begin with.
    AppFixture app(serverSettings(server), QStringLiteral("旧笔记"));
    app.click("图形按钮3_分析预测");
    app.click("C按钮_复制到备忘录");
    QCOMPARE(app.find<QLabel>("C标签_提示")->text(), QStringLiteral("请先进行分析预测。"));
    // With no report the copy is refused and the analysis box stays shown.
    QVERIFY(app.find("C编辑框_分析结果")->isVisible());

    app.find<LunarDateBox>("C农历日期框")->setDate({2014, 12, 31});
    app.click("C按钮_分析预测");
    // Hides the hint left by the refusal so the last check can tell whether the successful copy
    // shows it again.
    app.find<QLabel>("C标签_提示")->hide();
    app.click("C按钮_复制到备忘录");
    // A successful copy switches to the memo page: its editor shows, its button is checked and the
    // analysis button is not.
    QVERIFY(app.find("D编辑框")->isVisible());
    QVERIFY(app.find<QAbstractButton>("图形按钮5_备忘录")->isChecked());
    QVERIFY(!app.find<QAbstractButton>("图形按钮3_分析预测")->isChecked());
    QCOMPARE(app.readFile("备忘录.txt"), QStringLiteral("旧笔记") + reportOf({2014, 12, 31}));
    QVERIFY(app.find<QLabel>("C标签_提示")->isHidden());
  }

  void theWebViewsLoadOnTheFirstOpeningOnly() {
    TestServer server;
    server.serve("/soft/kaijiangriqi.htm", Response::html("<title>dates</title>"));
    server.serve("/soft/FenXiYuCe.htm", Response::html("<title>analysis</title>"));
    AppFixture app(serverSettings(server));
    // Makes the window active so the hasFocus checks below can pass, since focus belongs only to
    // widgets of the active window.
    QApplication::setActiveWindow(app.window.get());
    // The web views are created on demand: none exists before the page is first opened.
    QVERIFY(!app.window->findChild<WebView*>("C超文本浏览框1"));
    app.click("图形按钮3_分析预测");
    QVERIFY(app.find("C编辑框_分析结果")->hasFocus());
    auto* dates = app.find<WebView>("C超文本浏览框1");
    auto* analysis = app.find<WebView>("C超文本浏览框2");
    QTRY_COMPARE_WITH_TIMEOUT(dates->title(), QStringLiteral("dates"), kWebWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(analysis->title(), QStringLiteral("analysis"), kWebWaitMs);
    // Each loaded URL carries the "#Zanpo" fragment after the served path.
    QCOMPARE(dates->url(), QUrl(server.address() + "/soft/kaijiangriqi.htm#Zanpo"));
    QCOMPARE(analysis->url(), QUrl(server.address() + "/soft/FenXiYuCe.htm#Zanpo"));

    // Leaving and reopening the page, and clicking its button again while it is shown, must each
    // put focus back on the result box without loading anything again.
    app.click("图形按钮1_首页");
    app.click("图形按钮3_分析预测");
    app.find("C按钮_清空")->setFocus();
    app.click("图形按钮3_分析预测");
    QVERIFY(app.find("C编辑框_分析结果")->hasFocus());
    // Gives any second request time to reach the server before the requests are counted.
    QTest::qWait(300);
    QCOMPARE(pagesRequested(server).filter("/soft/kaijiangriqi.htm").size(), 1);
    QCOMPARE(pagesRequested(server).filter("/soft/FenXiYuCe.htm").size(), 1);
    // Reopening reuses the view instead of creating another.
    QCOMPARE(app.window->findChildren<WebView*>("C超文本浏览框1").size(), 1);
  }
};

QTEST_MAIN(PredictionPageTest)
#include "prediction_page_test.moc"
