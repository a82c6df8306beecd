#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <set>

#include "app/pages/backtest/backtest_page.h"
#include "app/pages/backtest/formula_draw_model.h"
#include "app/pages/backtest/formula_ranking_tab.h"
#include "app/pages/backtest/formula_tab.h"
#include "app/text/text_table_model.h"
#include "app_fixture.h"
#include "support/model_text.h"
#include "core/records/record_file.h"
#include "core/text/gb18030.h"
#include "tests/io/support/temp_files.h"

using namespace zanpo;
using namespace zanpo::app;
using zanpo::app::test::AppFixture;
using zanpo::app::test::cell;
using zanpo::app::test::tabbedRows;

namespace {

// 80 draws of 2015, two a week from 5 January, their Numbers spread by a
// fixed rule so that formulas kill differently from draw to draw.
QByteArray history() {
  std::string text;
  unsigned seed = 7;
  QDate date(2015, 1, 5);
  for (int i = 1; i <= 80; ++i) {
    std::set<int> drawn;
    std::vector<int> order;
    while (order.size() < 7) {
      seed = seed * 1103515245u + 12345u;
      const int n = int((seed >> 16) % 49) + 1;
      if (drawn.insert(n).second) order.push_back(n);
    }
    char line[64];
    std::snprintf(line, sizeof line, "2015%03d %s %02d %02d %02d %02d %02d %02d %02d ", i,
                  date.toString("yyyyMMdd").toLatin1().constData(), order[0], order[1], order[2], order[3], order[4],
                  order[5], order[6]);
    text += *utf8ToGb18030(std::string(line) + "马 木\r\n");
    date = date.addDays(i % 2 == 1 ? 3 : 4);
  }
  return QByteArray::fromStdString(recordCipher(text));
}

// The back-test view open on its 公式 tab, over the history.
struct FormulaFixture {
  AppFixture app;
  BacktestPage* page;
  FormulaTab* tab;

  FormulaFixture() {
    QFile file(app.path("开奖记录.Kiv"));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the history");
    file.write(history());
    file.close();
    app.click("A按钮_回测");
    page = app.find<BacktestPage>("A回测");
    tab = page->formulaTab();
    app.find<QTabWidget>("A分页_回测")->setCurrentWidget(tab);
  }

  QString summary() const { return app.find<QLabel>("A标签_公式结果")->text(); }
  // Types the formula, picks the range and presses 公式回测.
  void judge(const QString& formula, const QString& range) {
    tab->setFormula(formula);
    app.find<QComboBox>("A下拉框_公式范围")->setCurrentText(range);
    app.click("A按钮_公式回测");
    QVERIFY(QTest::qWaitFor([this] { return summary() != QStringLiteral("正在回测，请稍候..."); }, 20000));
  }
};

}  // namespace

class FormulaTabTest : public QObject {
  Q_OBJECT

 private slots:
  // The window and `zanpo-cli formula` judge the same history alike: the
  // rows, the summary and the next draw's kill.
  void theWindowAndTheCommandAgree() {
    FormulaFixture f;
    f.judge(QStringLiteral("杀肖 特+平1"), QStringLiteral("全部"));
    QProcess cli;
    cli.start(QStringLiteral(ZANPO_CLI), {QStringLiteral("formula"), f.app.path("开奖记录.Kiv"),
                                           QStringLiteral("杀肖 特+平1"), QStringLiteral("--year"), QStringLiteral("2015")});
    QVERIFY(cli.waitForFinished(20000));
    QCOMPARE(cli.exitCode(), 0);
    QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), 79 + 2);
    const QString next = printed.takeLast();
    const QString summary = printed.takeLast();
    QCOMPARE(tabbedRows(f.tab->drawModel()), printed);
    QCOMPARE(f.summary(), summary.toHtmlEscaped());
    QCOMPARE(f.app.find<QLabel>("A标签_公式下期")->text(), next);
    QVERIFY(summary.startsWith(QStringLiteral("特码存活 ")));
    QVERIFY(next.startsWith(QStringLiteral("下期 杀")));
  }

  // A formula that does not read is refused with where and what was
  // expected; nothing is judged and nothing can be applied.
  void aFormulaThatDoesNotReadSaysWhere() {
    FormulaFixture f;
    f.judge(QStringLiteral("杀肖 特+*2"), QStringLiteral("近100期"));
    QVERIFY2(f.summary().contains(QStringLiteral("公式第 6 个字：")), qPrintable(f.summary()));
    QCOMPARE(f.tab->drawModel()->rowCount(), 0);
    QVERIFY(!f.app.find<QPushButton>("A按钮_应用公式")->isEnabled());
  }

  // 应用公式 lays the next draw's kill on the board, an animal by its zodiac
  // button, and picks saved after it are the formula's.
  void theNextKillGoesOnTheBoard_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("left");
    QTest::newRow("a Number") << QStringLiteral("杀号 特") << 48;
    // The next draw is 期 81: 81×12+2 = 974 is 43 (mod 49), 牛 in 2015,
    // which holds 07 19 31 43.
    QTest::newRow("an animal") << QStringLiteral("杀肖 期*12+2") << 45;
  }
  void theNextKillGoesOnTheBoard() {
    QFETCH(QString, formula);
    QFETCH(int, left);
    FormulaFixture f;
    f.judge(formula, QStringLiteral("近30期"));
    f.app.click("A按钮_应用公式");
    QCOMPARE(f.app.find<QLabel>("A标签10")->text(), QStringLiteral("号码剩余：%1码").arg(left));
    QCOMPARE(f.page->pickSource(), formula);
  }

  // The ranking of the whole family, with the count tried and the warning;
  // a double click takes a formula to the 公式 tab and judges it.
  void theFamilyIsRankedAndAFormulaTakenBack() {
    FormulaFixture f;
    f.app.find<QTabWidget>("A分页_回测")->setCurrentWidget(f.page->rankingTab());
    f.app.find<QComboBox>("A下拉框_排行范围")->setCurrentText(QStringLiteral("全部"));
    f.app.click("A按钮_公式排行");
    auto* closing = f.app.find<QLabel>("A标签_公式排行结果");
    QVERIFY(QTest::qWaitFor([closing] { return closing->text() != QStringLiteral("正在排行，请稍候..."); }, 60000));
    const TextTableModel* ranking = f.page->rankingTab()->rankingModel();
    QCOMPARE(ranking->rowCount(), 441);
    QVERIFY2(closing->text().contains(QStringLiteral("441")), qPrintable(closing->text()));
    // Sorted by p.
    QVERIFY(cell(ranking, 0, 4).toDouble() <= cell(ranking, 440, 4).toDouble());

    auto* table = f.app.find<QTableView>("A表格_公式排行");
    const QModelIndex first = ranking->index(0, 0);
    table->scrollTo(first);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(first).center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(first).center());
    QTRY_COMPARE(f.app.find<QTabWidget>("A分页_回测")->currentWidget(), f.tab);
    QCOMPARE(f.tab->formulaText(), QStringLiteral("杀肖 ") + cell(ranking, 0, 0));
    QTRY_VERIFY(f.tab->drawModel()->rowCount() > 0);
  }

  // 我的公式: kept by name in 我的公式.txt, picked back into the box, removed.
  void formulasAreKeptPickedAndRemoved() {
    FormulaFixture f;
    f.tab->setFormula(QStringLiteral("杀尾 平6+7"));
    f.app.find<QLineEdit>("A编辑框_公式名称")->setText(QStringLiteral("六加七"));
    f.app.click("A按钮_保存公式");
    QCOMPARE(QString::fromUtf8(zanpo::test::readBytes(f.app.path("我的公式.txt")).value_or("")),
             QStringLiteral("六加七\t杀尾 平6+7\n"));
    f.tab->setFormula(QStringLiteral("杀号 特"));
    auto* saved = f.app.find<QComboBox>("A下拉框_我的公式");
    QCOMPARE(saved->count(), 2);
    saved->setCurrentIndex(1);
    emit saved->activated(1);
    QCOMPARE(f.tab->formulaText(), QStringLiteral("杀尾 平6+7"));
    f.app.click("A按钮_删除公式");
    QCOMPARE(QString::fromUtf8(zanpo::test::readBytes(f.app.path("我的公式.txt")).value_or("?")), QString());
    QCOMPARE(saved->count(), 1);
  }
};

QTEST_MAIN(FormulaTabTest)
#include "formula_tab_test.moc"
