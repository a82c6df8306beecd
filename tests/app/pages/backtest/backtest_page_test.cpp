#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include "app/pages/backtest/backtest_draw_model.h"
#include "app/pages/backtest/backtest_page.h"
#include "app/pages/backtest/hit_rate_chart.h"
#include "app/pages/records/import_dialog.h"
#include "app/pages/records/records_page.h"
#include "app/text/record_texts.h"
#include "app/text/text_table_model.h"
#include "app_fixture.h"
#include "support/model_text.h"
#include "core/records/record_file.h"
#include "core/text/gb18030.h"
#include "io/record_store.h"
#include "tests/io/support/files_in_the_way.h"
#include "tests/io/support/test_server.h"

using namespace zanpo;
using namespace zanpo::app;
using zanpo::app::test::AppFixture;
using zanpo::app::test::cell;
using zanpo::app::test::tabbedRows;

namespace {

// Draws on both sides of 正月初一 of 2015 (19 February), and the draw of the
// pick saved after them.
const std::vector<const char*> kHistory = {
    "2015017 20150212 01 02 03 04 05 06 13 马 木",
    "2015018 20150217 01 02 03 04 05 06 14 羊 金",
    "2015019 20150221 01 02 03 04 05 06 14 马 金",
    "2015020 20150224 01 02 03 04 05 06 17 蛇 木",
};
const char* kNextDraw = "2015021 20150226 11 14 17 20 21 22 16 马 火";
const QDate kDayOfTheNextDraw(2015, 2, 26);

// Draws before 正月初一 of 2015: the draw after them, on Saturday 31
// January, falls in the 马 year 2014, where 马 holds 01 13 25 37 49 (in
// 2015, 02 14 26 38). Its special number 25 is neither red nor 2015's 马.
const std::vector<const char*> kBeforeTheNewYear = {
    "2015008 20150122 01 02 03 04 05 06 13 马 木",
    "2015009 20150124 01 02 03 04 05 06 14 蛇 金",
    "2015010 20150127 01 02 03 04 05 06 15 龙 金",
    "2015011 20150129 01 02 03 04 05 06 16 兔 火",
};
const char* kDrawBeforeTheNewYear = "2015012 20150131 07 08 09 10 11 12 25 马 土";

QByteArray recordFile(const std::vector<const char*>& lines) {
  std::string text;
  for (const char* l : lines) text += *utf8ToGb18030(l) + "\r\n";
  return QByteArray::fromStdString(recordCipher(text));
}

void writeRecords(const AppFixture& app, const std::vector<const char*>& lines) {
  QFile file(app.path("开奖记录.Kiv"));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(recordFile(lines));
}

// Clicks a button of the window and waits until the back-test view shows
// what came of it: its note says it is judging from the click until then.
BacktestPage* clickAndWait(const AppFixture& app, const QString& button) {
  app.click(button);
  auto* note = app.find<QLabel>("A标签_回测提示");
  if (!QTest::qWaitFor([note] { return note->isHidden() || note->text() != QStringLiteral("正在回测，请稍候..."); }, 20000))
    qFatal("the back-test view showed nothing");
  return app.find<BacktestPage>("A回测");
}

// Clicks 保存本期 and waits for the note that says what came of it; the note
// says it is judging from the click until then.
QString saveAndWait(const AppFixture& app) {
  app.click("A按钮_保存挑码");
  auto* note = app.find<QLabel>("A标签_回测提示");
  if (!QTest::qWaitFor([note] {
        return note->isVisible() && !note->text().isEmpty() && note->text() != QStringLiteral("正在回测，请稍候...");
      }, 20000))
    qFatal("保存本期 said nothing");
  return note->text();
}

// Clicks 保存本期 and waits until the question has been asked.
void saveUntilAsked(const AppFixture& app) {
  const qsizetype asked = app.questions.asked.size();
  app.click("A按钮_保存挑码");
  if (!QTest::qWaitFor([&app, asked] { return app.questions.asked.size() > asked; }, 20000))
    qFatal("保存本期 asked nothing");
}

}  // namespace

class BacktestPageTest : public QObject {
  Q_OBJECT

 private slots:
  // The board's plan, judged in the window, gives the rows and the summary
  // that the command gives for the same names over the same file.
  void theWindowAndTheCommandAgree() {
    AppFixture app;
    writeRecords(app, kHistory);
    app.click("A选择框_红波");
    app.click("肖02");  // 马 in 2015
    BacktestPage* page = clickAndWait(app, "A按钮_回测");
    QVERIFY(page->isVisible());
    // Everything fits the page area that the window gives every page.
    QVERIFY(page->layout()->minimumSize().width() <= page->width());
    QVERIFY(page->layout()->minimumSize().height() <= page->height());
    QVERIFY(app.find<QRadioButton>("A单选框_近100期")->isChecked());

    QProcess cli;
    cli.start(ZANPO_CLI, {"backtest", app.path("开奖记录.Kiv"), "--kill", "红波,马"});
    QVERIFY(cli.waitForFinished());
    QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QString summary = printed.takeLast();
    QCOMPARE(tabbedRows(page->drawModel()), printed);
    QCOMPARE(app.find<QLabel>("A标签_回测结果")->text(), summary);
    QCOMPARE(printed.first(), QStringLiteral("2015017\t20150212\t13\t否\t4\t29"));

    // Misses in red; the chart ends at the rate and the baseline of the summary.
    QCOMPARE(page->drawModel()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), BacktestDrawModel::kMissColour);
    QVERIFY(!page->drawModel()->index(1, 0).data(Qt::ForegroundRole).isValid());
    QCOMPARE(page->chart()->rateLine()->points().last(), QPointF(4, 50));
    QCOMPARE(page->chart()->baselineLine()->points().last(), QPointF(4, 100.0 * 29 / 49));
    QCOMPARE(tabbedRows(page->partModel()), (QStringList{"红波\t1\t0", "马\t2\t1"}));

    clickAndWait(app, "A单选框_近30期");
    QCOMPARE(page->drawModel()->rowCount(), 4);

    app.questions.answer = QMessageBox::Yes;
    app.click("A按钮_复制回测结果");
    const QString report = QGuiApplication::clipboard()->text();
    QVERIFY2(report.contains(QStringLiteral("回测条件：红波 马\r\n回测范围：近30期（2015017期至2015020期）\r\n") + summary),
             qPrintable(report));
    QCOMPARE(app.questions.asked.last(), QStringLiteral("回测结果已经复制到剪贴板成功，是否保存到备忘录？"));
    QVERIFY(app.readFile("备忘录.txt").contains(summary));

    app.click("图形按钮1_首页");
    QVERIFY(app.find("A按钮_回测")->isVisible());
  }

  // 复制回测结果 → 是 saves the memo with the report in it, an edit made
  // before included: the close has nothing to ask.
  void aReportFiledInTheMemoLeavesNothingToAskAtClose_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("memo as loaded") << QString();
    QTest::newRow("memo edited first") << QStringLiteral("typed");
  }
  void aReportFiledInTheMemoLeavesNothingToAskAtClose() {
    QFETCH(QString, typed);
    AppFixture app(QString(), QStringLiteral("原来\r\n"));
    writeRecords(app, kHistory);
    if (!typed.isEmpty()) {
      app.click("图形按钮5_备忘录");
      auto* editor = app.find<QPlainTextEdit>("D编辑框");
      editor->moveCursor(QTextCursor::Start);
      QTest::keyClicks(editor, typed);
      app.click("图形按钮1_首页");
    }
    app.click("A选择框_红波");
    clickAndWait(app, "A按钮_回测");
    app.questions.answer = QMessageBox::Yes;
    app.click("A按钮_复制回测结果");
    QCOMPARE(app.readFile("备忘录.txt"), typed + QStringLiteral("原来\r\n") + QGuiApplication::clipboard()->text());
    QVERIFY(app.window->close());
    QCOMPARE(app.questions.asked, QStringList{QStringLiteral("回测结果已经复制到剪贴板成功，是否保存到备忘录？")});
  }

  void withoutHistoryItSaysHowToGetOne() {
    AppFixture app;
    BacktestPage* page = clickAndWait(app, "A按钮_回测");
    QVERIFY(app.find<QLabel>("A标签_回测结果")->text().contains(QStringLiteral("按“更新数据”下载开奖记录，或按“导入”")));
    QCOMPARE(page->drawModel()->rowCount(), 0);
    app.click("A按钮_返回挑码");
    QVERIFY(app.find("A按钮_回测")->isVisible());
  }

  // A record file that cannot be read is not taken for a missing history.
  // One history for the window: draws imported on the records page are in
  // the back-test view's next range without reopening it.
  void anImportOnTheRecordsPageReachesTheBacktest() {
    AppFixture app;
    writeRecords(app, kHistory);
    BacktestPage* page = clickAndWait(app, "A按钮_回测");
    QCOMPARE(page->drawModel()->rowCount(), 4);

    RecordsPage* records = app.window->findChild<RecordsPage*>();
    records->startImport();
    ImportDialog* import = records->recordImport();
    QTRY_VERIFY(import->isVisible());
    import->findChild<QPlainTextEdit*>(QStringLiteral("G编辑框_粘贴"))
        ->setPlainText(QStringLiteral("2015021 2015-02-26 11 14 17 20 21 22 16"));
    auto* confirm = import->findChild<QPushButton*>(QStringLiteral("G按钮_确定导入"));
    QTRY_VERIFY_WITH_TIMEOUT(confirm->isEnabled(), 10000);
    confirm->click();
    QTRY_VERIFY_WITH_TIMEOUT(!import->isVisible(), 10000);

    app.find<QRadioButton>("A单选框_近30期")->click();
    QTRY_COMPARE(page->drawModel()->rowCount(), 5);
  }

  void aFileThatCannotBeReadIsSaidSo() {
    for (const zanpo::test::FileInTheWay& thing : zanpo::test::filesInTheWay()) {
      AppFixture app;
      thing.make(app.path("开奖记录.Kiv"), RecordStore::kMaxRecordBytes);
      BacktestPage* page = clickAndWait(app, "A按钮_回测");
      QCOMPARE(app.find<QLabel>("A标签_回测结果")->text(), unreadableMessage(thing.problem));
      QCOMPARE(page->drawModel()->rowCount(), 0);
    }
  }

  // A pick of all 49 Numbers, the longest there is, shows whole in its cell.
  void theLedgerShowsEveryNumberOfAPick() {
    AppFixture app;
    app.window->lotteryYear().setToday([] { return kDayOfTheNextDraw; });
    writeRecords(app, kHistory);
    saveAndWait(app);
    auto* page = app.find<BacktestPage>("A回测");
    auto* table = app.find<QTableView>("A表格_挑码记录");
    QVERIFY(table->isVisible());
    const QModelIndex numbers = page->ledgerModel()->index(0, 3);
    const QString text = numbers.data().toString();
    QVERIFY(text.startsWith(QStringLiteral("01 02 ")) && text.endsWith(QStringLiteral("49")));
    QCoreApplication::processEvents();
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const QRect inside = table->visualRect(numbers).adjusted(margin, 0, -margin, 0);
    const QRect needed = QFontMetrics(table->font()).boundingRect(inside, Qt::TextWordWrap | Qt::AlignVCenter, text);
    QVERIFY2(inside.contains(needed), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                     .arg(needed.width()).arg(needed.height())
                                                     .arg(inside.width()).arg(inside.height())));
  }

  // A pick is kept for the draw after the newest, with its plan and year; a
  // second pick for that draw replaces it only when the player says so;
  // once the file holds that draw (after an update or an import), the
  // ledger marks it.
  void theLedgerMarksAPickOnceItsDrawArrives() {
    AppFixture app;
    app.window->lotteryYear().setToday([] { return kDayOfTheNextDraw; });
    writeRecords(app, kHistory);
    app.click("A选择框_红波");
    QCOMPARE(saveAndWait(app), QStringLiteral("已保存第2015021期（预计20150226开奖）的挑码：32码！^_^"));
    QVERIFY2(app.questions.asked.isEmpty(), qPrintable(app.questions.asked.join('|')));
    auto* page = app.find<BacktestPage>("A回测");
    QCOMPARE(app.find<QTabWidget>("A分页_回测")->currentIndex(), 1);
    const TextTableModel* ledger = page->ledgerModel();
    QCOMPARE(ledger->rowCount(), 1);
    QCOMPARE(cell(ledger, 0, 5), QStringLiteral("未开奖"));
    QCOMPARE(tabbedRows(ledger).first().split('\t').mid(7), (QStringList{"红波", "2015羊年", "自己"}));

    app.click("A按钮_返回挑码");
    app.click("肖02");  // 马 in 2015: 02 14 26 38
    app.questions.answer = QMessageBox::No;
    QCOMPARE(saveAndWait(app), QStringLiteral("没有保存，第2015021期仍是原来的挑码。"));
    QCOMPARE(app.questions.asked.last(), QStringLiteral("第2015021期已经保存过挑码（32码，条件：红波），是否换成现在的挑码？"));
    QCOMPARE(cell(ledger, 0, 2), QStringLiteral("32"));
    app.click("A按钮_返回挑码");
    app.questions.answer = QMessageBox::Yes;
    // Followed from a tipster: the name goes with the pick, and stays.
    app.find<QComboBox>("A下拉框_挑码来源")->setCurrentText(QStringLiteral("老王"));
    QCOMPARE(saveAndWait(app), QStringLiteral("已保存第2015021期（预计20150226开奖）的挑码：29码！^_^"));
    QCOMPARE(page->pickSource(), QStringLiteral("老王"));
    QCOMPARE(app.questions.asked.size(), 2);
    QCOMPARE(ledger->rowCount(), 1);
    QCOMPARE(cell(ledger, 0, 2), QStringLiteral("29"));
    QCOMPARE(cell(ledger, 0, 7), QStringLiteral("红波 马"));

    std::vector<const char*> arrived = kHistory;
    arrived.push_back(kNextDraw);
    writeRecords(app, arrived);
    app.click("A按钮_返回挑码");
    clickAndWait(app, "A按钮_回测");
    // 16 is green; no regular Number is red.
    QCOMPARE(tabbedRows(ledger).first().split('\t').mid(4), (QStringList{"16", "中", "5", "红波 马", "2015羊年", "老王"}));
    QCOMPARE(tabbedRows(page->sourceModel()), (QStringList{"老王\t1\t1\t1\t100%\t59%"}));
    QVERIFY(app.find<QLabel>("A标签_挑码记录结果")
                ->text()
                .startsWith(QStringLiteral(
                    "挑码记录 1 期，已开奖 1 期：特码存活 1/1 期（100%，95%区间 21%–100%），随机基准 59%")));
    QFile file(app.path("挑码记录.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    QVERIFY2(written.contains(QStringLiteral("\r\n2015021,20150226,29,")) &&
                 written.endsWith(QStringLiteral(",16,中,5,红波 马,2015,老王\r\n")),
             qPrintable(written));
  }

  // A history whose newest draw is a year old: 保存本期 says so and offers
  // 更新数据 and 导入 first. Saved all the same, the pick is laid in the
  // lottery year of its draw, as the back-test judges that draw, and the
  // message says which year that is; once the draw is in, the ledger and
  // the back-test's row for it agree.
  void aPickForAnOutOfDateHistoryIsOfferedTheUpdateAndLaidInItsDrawsYear() {
    zanpo::test::TestServer server;
    AppFixture app(QStringLiteral("[软件设置参数]\r\n服务器=") + server.address() + QStringLiteral("\r\n"));
    app.window->lotteryYear().setToday([] { return QDate(2016, 1, 30); });
    writeRecords(app, kBeforeTheNewYear);
    app.click("A选择框_红波");
    app.click("肖02");  // 马 on the board of 2015

    app.questions.answer = QMessageBox::Cancel;
    QCOMPARE(saveAndWait(app), QStringLiteral("没有保存本期的挑码。"));
    QCOMPARE(app.questions.asked.size(), 1);
    QCOMPARE(app.questions.asked.last(),
             QStringLiteral("开奖记录已经过时：最新一期是第2015011期（20150129开奖），已是366天前，"
                            "据此推出的下一期第2015012期（预计20150131开奖）多半已经开过了。\n\n"
                            "先更新数据或导入开奖记录，再保存本期？"));
    QCOMPARE(app.questions.labels, (ButtonLabels{{QMessageBox::Yes, QStringLiteral("更新数据")},
                                                 {QMessageBox::Open, QStringLiteral("导入")},
                                                 {QMessageBox::Save, QStringLiteral("仍然保存")}}));
    QVERIFY(app.questions.buttons.testFlag(QMessageBox::Cancel));
    QVERIFY(!QFile::exists(app.path("挑码记录.csv")));

    app.click("A按钮_返回挑码");
    app.questions.answer = QMessageBox::Open;
    saveUntilAsked(app);
    QTRY_VERIFY(app.find<QDialog>("G导入对话框")->isVisible());
    QTRY_VERIFY(app.find("G按钮_导入")->isVisible());
    app.find<QDialog>("G导入对话框")->reject();
    QVERIFY(!QFile::exists(app.path("挑码记录.csv")));

    app.click("图形按钮1_首页");
    app.questions.answer = QMessageBox::Save;
    QCOMPARE(saveAndWait(app), QStringLiteral("已保存第2015012期（预计20150131开奖）的挑码：29码！^_^\n"
                                              "该期属2014马年，生肖按该年取号，与首页的2015羊年不同。"));
    const TextTableModel* ledger = app.find<BacktestPage>("A回测")->ledgerModel();
    // 2014's 马 killed (25 37 49 beside the red 01 13), 2015's left (14 26 38).
    QCOMPARE(cell(ledger, 0, 3), QStringLiteral("03 04 05 06 09 10 11 14 15 16 17 20 21 22 26 27 28 31 32 33 36 38 39 "
                                                "41 42 43 44 47 48"));
    QCOMPARE(tabbedRows(ledger).first().split('\t').mid(7), (QStringList{"红波 马", "2014马年", "自己"}));

    // 更新数据 brings the draw, special number 25.
    std::vector<const char*> arrived = kBeforeTheNewYear;
    arrived.push_back(kDrawBeforeTheNewYear);
    server.serve(QString::fromUtf8(RecordStore::kResourcePath), zanpo::test::Response::ok(recordFile(arrived)));
    app.click("A按钮_返回挑码");
    app.questions.answer = QMessageBox::Yes;
    saveUntilAsked(app);
    auto* update = app.find<QPushButton>("G按钮_更新数据");
    QTRY_VERIFY(update->isVisible());
    QVERIFY(QTest::qWaitFor([update] { return update->isEnabled(); }, 20000));

    app.click("图形按钮1_首页");
    BacktestPage* page = clickAndWait(app, "A按钮_回测");
    QCOMPARE(tabbedRows(page->drawModel()).last(), QStringLiteral("2015012\t20150131\t25\t否\t3\t29"));
    QCOMPARE(cell(ledger, 0, 5), QStringLiteral("未中"));
  }
};

QTEST_MAIN(BacktestPageTest)
#include "backtest_page_test.moc"
