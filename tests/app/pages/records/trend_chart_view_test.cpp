/*
 * Tests the records page's trend chart: how it swaps places with the record grid and the query
 * grid, the chart title, and that every attribute and range choice redraws the bars, the expected
 * line and the omission table so that they agree. RecordsFixture opens a window over the committed
 * history and waits for the record model to fill. newestDraws reads the same history straight from
 * the fixture file, for tests that build a TrendChartView with no window around it. barsOf takes
 * the chart's first series as the stacked bars; the expected line is the second series. Checks
 * that follow a combo-box change poll with QTRY_ macros until the omission model's tally matches
 * the new choice.
 */
#include <QBarSet>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThreadPool>
#include <QStackedBarSeries>
#include <QTableView>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include "app/pages/records/omission_model.h"
#include "app/pages/records/record_grid_model.h"
#include "app/pages/records/records_page.h"
#include "app/pages/records/trend_chart_view.h"
#include "app_fixture.h"
#include "core/records/drawn_value_counts.h"
#include "core/records/record_file.h"
#include "io/utf8_view.h"
#include "support/axis_labels.h"

using namespace zanpo;
using namespace zanpo::app;
using zanpo::app::test::AppFixture;

namespace {

// The records page of a window over the committed two-year history, loaded.
struct RecordsFixture {
  // Declared before page so the window exists by the time the constructor body searches it.
  AppFixture app;
  RecordsPage* page;

  RecordsFixture() {
    // The history is copied into the program directory before the click that opens the records
    // page; the wait below polls, so loading may finish after the click returns.
    QFile::copy(ZANPO_FIXTURES "/records_2014_2015.Kiv", app.path("开奖记录.Kiv"));
    app.click("图形按钮6_开奖记录");
    // findChild yields null when no RecordsPage exists, and the next line would then dereference
    // it.
    page = app.window->findChild<RecordsPage*>();
    QTRY_VERIFY(page->recordModel()->rowCount() > 0);
  }
};

// The newest `count` draws of the committed history; all of them for 0.
std::shared_ptr<const RecordLines> newestDraws(std::size_t count) {
  QFile file(ZANPO_FIXTURES "/records_2014_2015.Kiv");
  if (!file.open(QIODevice::ReadOnly)) qFatal("no record fixture");
  // The fixture is run through recordCipher before its text is parsed into lines.
  const RecordLines all = RecordLines::fromText(recordCipher(file.readAll().toStdString()));
  auto lines = std::make_shared<RecordLines>();
  for (std::size_t i = count == 0 ? 0 : all.size() - count; i < all.size(); ++i) lines->push_back(all[i]);
  return lines;
}

QStackedBarSeries* barsOf(TrendChartView* view) {
  // qobject_cast gives null if the first series is not a stacked bar series.
  return qobject_cast<QStackedBarSeries*>(view->chartView()->chart()->series().at(0));
}

}  // namespace

class TrendChartViewTest : public QObject {
  Q_OBJECT
 private slots:
  void theButtonBringsTheChartInFrontAndTakesItAway() {
    RecordsFixture f;
    auto* grid = f.app.find<QTableView>("G高级表格");
    auto* chart = f.page->trendChart();
    f.app.click("G按钮_走势图表");
    QVERIFY(chart->isVisible());
    QVERIFY(!grid->isVisible());
    // Equal geometry shows that the chart takes the grid's exact place rather than sitting beside
    // it.
    QCOMPARE(chart->geometry(), grid->geometry());
    f.app.click("G按钮_走势图表");
    QVERIFY(!chart->isVisible());
    QVERIFY(grid->isVisible());

    // Cancelling the query while the chart is in front must also send the chart away and leave the
    // plain grid, with the query grid hidden.
    f.app.click("G按钮_走势图表");
    f.app.click("G按钮_取消查询");
    QVERIFY(!chart->isVisible());
    QVERIFY(grid->isVisible());
    QVERIFY(!f.app.find("G高级表格_查询")->isVisible());
  }

  // The chart goes back to the query result it was opened over, and its
  // button shows while the chart is in front.
  void closingTheChartReturnsToTheQueryResult() {
    RecordsFixture f;
    auto* button = f.app.find<QPushButton>("G按钮_走势图表");
    auto* queryGrid = f.app.find<QTableView>("G高级表格_查询");
    f.app.find<QLineEdit>("G编辑框_数据")->setText("08");
    f.app.click("G按钮_查询");
    QTRY_VERIFY(f.page->queryModel()->rowCount() > 0);
    // Kept to show that closing the chart neither reruns nor clears the query.
    const int rows = f.page->queryModel()->rowCount();

    f.app.click("G按钮_走势图表");
    QVERIFY(f.page->trendChart()->isVisible());
    QVERIFY(button->isChecked());
    QCOMPARE(button->text(), QStringLiteral("返回表格"));
    f.app.click("G按钮_走势图表");
    QVERIFY(queryGrid->isVisible());
    QCOMPARE(f.page->queryModel()->rowCount(), rows);
    QVERIFY(!button->isChecked());
    QCOMPARE(button->text(), QStringLiteral("走势图表"));

    // A new query while the chart is in front brings the grid back too.
    f.app.click("G按钮_走势图表");
    f.app.click("G按钮_查询");
    QVERIFY(!f.page->trendChart()->isVisible());
    QVERIFY(!button->isChecked());
  }

  // The title says over how many draws, once.
  void theTitleNamesTheDrawsCountedOnce_data() {
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("title");
    QTest::newRow("last 100") << "近100期" << "特码号码 · 近100期 出现次数";
    // The %1 is filled below with the record model's row count, so the 全部 title names the real
    // number of draws.
    QTest::newRow("all") << "全部" << "特码号码 · 全部（%1期） 出现次数";
  }
  void theTitleNamesTheDrawsCountedOnce() {
    QFETCH(QString, range);
    QFETCH(QString, title);
    RecordsFixture f;
    f.app.click("G按钮_走势图表");
    f.app.find<QComboBox>("G组合框_统计项目")->setCurrentText("特码号码");
    f.app.find<QComboBox>("G组合框_统计期数")->setCurrentText(range);
    // The 近100期 title has no %1, so arg leaves it unchanged.
    const QString expected = title.arg(f.page->recordModel()->rowCount());
    QTRY_COMPARE(f.page->trendChart()->chartView()->chart()->title(), expected);
  }

  // Every choice of what to count and over which draws reaches the bars, the
  // expected line and the table, and they agree with each other.
  void everyChoiceRedrawsChartAndTable() {
    RecordsFixture f;
    f.app.click("G按钮_走势图表");
    auto* view = f.page->trendChart();
    auto* attribute = f.app.find<QComboBox>("G组合框_统计项目");
    auto* range = f.app.find<QComboBox>("G组合框_统计期数");
    const auto lines = f.page->recordModel()->lines();
    // The history must be long enough that a fixed range really counts that many draws, as the
    // draws value below assumes.
    const int allDraws = int(drawValues(*lines, SpecialAttribute::Number, 0).values.size());
    QVERIFY(allDraws > 200);
    // The combo boxes are indexed below in the same order as kSpecialAttributes and kRanges, so
    // both lists must match them one to one.
    QCOMPARE(attribute->count(), int(kSpecialAttributes.size()));
    QCOMPARE(range->count(), int(TrendChartView::kRanges.size()));

    for (int a = 0; a < attribute->count(); ++a) {
      attribute->setCurrentIndex(a);
      for (int r = 0; r < range->count(); ++r) {
        range->setCurrentIndex(r);
        const SpecialAttribute which = kSpecialAttributes[std::size_t(a)];
        const int last = TrendChartView::kRanges[std::size_t(r)];
        // A range of 0 stands for every draw in the history.
        const int draws = last == 0 ? allDraws : last;
        const QString choice = attribute->currentText() + " " + range->currentText();
        const OmissionModel* table = view->omissionModel();
        // The choice text names the failing attribute and range combination in the failure
        // message.
        QTRY_VERIFY2(table->tally().attribute == which && table->tally().draws == draws, qPrintable(choice));

        const auto& values = attributeValues(which);
        QCOMPARE(table->rowCount(), int(values.size()));
        QCOMPARE(table->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), attribute->currentText());
        auto* bars = barsOf(view);
        auto* axis = qobject_cast<QCategoryAxis*>(view->chartView()->chart()->axes(Qt::Horizontal).at(0));
        // The first and last values are named under their bars.
        QCOMPARE(axis->categoriesLabels().first(), toQString(values.front()));
        QCOMPARE(axis->categoriesLabels().last(), toQString(values.back()));
        // The last category ends at values.size() - 1, e.g. 11 for twelve values, so each value's
        // category lines up with its bar index.
        QCOMPARE(axis->endValue(axis->categoriesLabels().last()), qreal(values.size() - 1));
        int total = 0;
        for (int v = 0; v < table->rowCount(); ++v) {
          const int count = table->index(v, OmissionModel::Count).data().toInt();
          QCOMPARE(table->index(v, OmissionModel::Value).data().toString(), toQString(values[std::size_t(v)]));
          // One bar per value, in the hot or the cold set.
          const qreal hot = bars->barSets()[0]->at(v), cold = bars->barSets()[1]->at(v);
          QCOMPARE(hot + cold, qreal(count));
          QVERIFY2(hot == 0 || cold == 0, qPrintable(choice));
          // A value is hot only when it appeared at least as often as expected, e.g. count 9
          // against an expected 8.3; a count of 0 puts a 0 in both sets.
          QCOMPARE(hot > 0, count > 0 && count >= table->tally().expected[std::size_t(v)]);
          total += count;
        }
        // Only an upper bound is checked: the counts of one choice never add up to more than its
        // draws.
        QVERIFY2(total <= draws, qPrintable(choice));
        // The expected line has one point per value, the same as the bars.
        QCOMPARE(qobject_cast<QLineSeries*>(view->chartView()->chart()->series().at(1))->count(),
                 int(values.size()));
      }
    }
  }

  // Counts are whole numbers: a history of a few draws names its count axis
  // 0, 1, 2..., never "0 0 0 0 1"; a long one in round whole steps.
  void theCountAxisNamesWholeNumbers_data() {
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("attribute");
    QTest::newRow("one draw") << 1 << "特码号码";
    QTest::newRow("two draws") << 2 << "特码号码";
    QTest::newRow("three draws by wave") << 3 << "波色";
    QTest::newRow("seven draws by parity") << 7 << "单双";
    QTest::newRow("every draw") << 0 << "特码号码";
  }
  // A bare view with its own pool and no parent, fed lines directly; draws 0 gives it the whole
  // history.
  void theCountAxisNamesWholeNumbers() {
    QFETCH(int, draws);
    QFETCH(QString, attribute);
    QThreadPool pool;
    TrendChartView view(&pool, nullptr);
    view.resize(760, 420);
    view.show();
    view.findChild<QComboBox*>("G组合框_统计项目")->setCurrentText(attribute);
    // 全部 makes the tally cover every line handed to setLines.
    view.findChild<QComboBox*>("G组合框_统计期数")->setCurrentText(QStringLiteral("全部"));
    const auto lines = newestDraws(std::size_t(draws));
    view.setLines(lines);
    QTRY_COMPARE(view.omissionModel()->tally().draws, int(lines->size()));
    // Lets pending events run so the axes are updated for the new tally before their labels are
    // read.
    QCoreApplication::processEvents();
    const SpecialTally& tally = view.omissionModel()->tally();
    const int highest = *std::max_element(tally.counts.begin(), tally.counts.end());
    const QStringList labels = test::axisLabels(view.chartView(), Qt::Vertical);
    // For a single draw the highest count is 1, so labels such as 0 and 1 pass while repeated or
    // fractional labels fail.
    QVERIFY2(test::areRisingWholeNumbersFromZero(labels), qPrintable(labels.join(' ')));
    QVERIFY2(labels.last().toInt() >= highest, qPrintable(labels.join(' ')));
    QVERIFY2(labels.size() <= 7, qPrintable(labels.join(' ')));
  }

  void zodiacOverTheLastHundredDrawsShowsTheCoreFigures() {
    RecordsFixture f;
    f.app.click("G按钮_走势图表");
    auto* view = f.page->trendChart();
    f.app.find<QComboBox>("G组合框_统计项目")->setCurrentText("特肖");
    f.app.find<QComboBox>("G组合框_统计期数")->setCurrentText("近100期");
    const OmissionModel* table = view->omissionModel();
    QTRY_VERIFY(table->tally().attribute == SpecialAttribute::Zodiac);

    // The figures are recomputed straight from the record lines, independently of the view, over
    // the same 100 draws.
    const DrawValues draws = drawValues(*f.page->recordModel()->lines(), SpecialAttribute::Zodiac, 100);
    const auto counts = valueCounts(draws);
    const auto omissions = currentOmissions(draws);
    const auto gaps = longestGaps(draws);
    QCOMPARE(table->rowCount(), 12);
    for (int v = 0; v < 12; ++v) {
      const auto i = std::size_t(v);
      QCOMPARE(table->index(v, OmissionModel::Count).data().toInt(), counts[i]);
      QCOMPARE(table->index(v, OmissionModel::Omission).data().toInt(), omissions[i]);
      QCOMPARE(table->index(v, OmissionModel::LongestGap).data().toInt(), gaps[i]);
    }

    // Hovering a bar tells its exact figures.
    auto* bars = barsOf(view);
    // The first value with the highest count, so its bar is not empty.
    const int v = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    // Emitting the hover signal directly stands in for moving the mouse over the bar.
    emit bars->hovered(true, v, bars->barSets()[0]);
    const QString tip = view->chartView()->toolTip();
    QVERIFY2(tip.startsWith(toQString(attributeValues(SpecialAttribute::Zodiac)[std::size_t(v)]) + "："), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("出现 %1 次").arg(counts[std::size_t(v)])), qPrintable(tip));
    // The expected count is the animal's share of the numbers in each draw's own year.
    QVERIFY2(tip.contains(QStringLiteral("理论 %1 次").arg(expectedCounts(draws)[std::size_t(v)], 0, 'f', 1)), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("当前遗漏 %1 期，最大遗漏 %2 期").arg(omissions[std::size_t(v)]).arg(gaps[std::size_t(v)])),
             qPrintable(tip));
    // Leaving the bar must clear the tooltip.
    emit bars->hovered(false, v, bars->barSets()[0]);
    QVERIFY(view->chartView()->toolTip().isEmpty());
  }
};

QTEST_MAIN(TrendChartViewTest)
#include "trend_chart_view_test.moc"
