#include <QLineSeries>
#include <QTest>
#include <vector>

#include "app/pages/backtest/hit_rate_chart.h"
#include "support/axis_labels.h"

using namespace zanpo;
using namespace zanpo::app;

class HitRateChartTest : public QObject {
  Q_OBJECT

 private slots:
  // Draws are counted whole: a back-test of a few draws names its draw axis
  // 0, 1, 2..., never "0 0 1 1 2"; a long one in round whole steps. The
  // axis ends at the last draw judged.
  void theDrawAxisNamesWholeNumbers_data() {
    QTest::addColumn<int>("draws");
    for (int draws : {1, 2, 3, 4, 7, 100, 1234}) QTest::addRow("%d draws", draws) << draws;
  }
  void theDrawAxisNamesWholeNumbers() {
    QFETCH(int, draws);
    HitRateChart chart(nullptr);
    chart.resize(420, 300);
    chart.show();
    const std::vector<HitOutcome> outcomes(std::size_t(draws), HitOutcome{true, 30});
    chart.setOutcomes(outcomes);
    QCoreApplication::processEvents();
    const QStringList labels = test::axisLabels(&chart, Qt::Horizontal);
    QVERIFY2(test::areRisingWholeNumbersFromZero(labels), qPrintable(labels.join(' ')));
    QVERIFY2(labels.last().toInt() <= draws, qPrintable(labels.join(' ')));
    QVERIFY2(labels.size() <= 7, qPrintable(labels.join(' ')));
    QCOMPARE(chart.rateLine()->points().last().x(), qreal(draws));
  }
};

QTEST_MAIN(HitRateChartTest)
#include "hit_rate_chart_test.moc"
