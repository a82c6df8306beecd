/*
 * Draws two lines on one chart: the running hit rate of the outcomes, and the running average of
 * the share of numbers left, which is what blind luck would give. setOutcomes rebuilds both lines
 * at once, thinning them so that about kMostPoints points are plotted.
 */
#include "app/pages/backtest/hit_rate_chart.h"

#include <QtCharts>
#include <algorithm>

#include "app/pages/records/hot_cold_colours.h"
#include "app/widgets/whole_number_axis.h"
#include "core/numbers/number.h"

namespace zanpo::app {

HitRateChart::HitRateChart(QWidget* parent) : QChartView(parent) {
  rate_ = new QLineSeries;
  rate_->setName(QStringLiteral("累计命中率"));
  rate_->setPen(QPen(hotColour(), 2));
  baseline_ = new QLineSeries;
  baseline_->setName(QStringLiteral("随机基准"));
  baseline_->setPen(QPen(QColor(0x30, 0x30, 0x30), 2, Qt::DashLine));

  auto* chart = new QChart;
  chart->addSeries(rate_);
  chart->addSeries(baseline_);
  drawAxis_ = new QValueAxis;
  drawAxis_->setTitleText(QStringLiteral("期"));
  percentAxis_ = new QValueAxis;
  percentAxis_->setRange(0, 100);
  percentAxis_->setLabelFormat("%d%%");
  chart->addAxis(drawAxis_, Qt::AlignBottom);
  chart->addAxis(percentAxis_, Qt::AlignLeft);
  for (QLineSeries* line : {rate_, baseline_}) {
    line->attachAxis(drawAxis_);
    line->attachAxis(percentAxis_);
  }
  chart->legend()->setAlignment(Qt::AlignTop);
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundRoundness(0);
  setChart(chart);
  setRenderHint(QPainter::Antialiasing);
  // The white chart stands on the page's paper, not on a grey rim.
  setStyleSheet(QStringLiteral("QChartView { background: transparent; }"));
}

void HitRateChart::setOutcomes(std::span<const HitOutcome> outcomes) {
  // The stride rounds up. With 1,500 outcomes, (1500+599)/600 = 3, giving 500 points; with 600 or
  // fewer outcomes it is 1.
  const std::size_t every = std::max<std::size_t>(1, (outcomes.size() + kMostPoints - 1) / kMostPoints);
  QList<QPointF> rate, baseline;
  int hits = 0;
  double shares = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    hits += outcomes[i].hit ? 1 : 0;
    // With left numbers kept, a blind pick survives with chance left/kNumberCount; the baseline
    // averages those chances.
    shares += double(outcomes[i].left) / kNumberCount;
    // Every outcome is counted, but only each every-th one and the last are plotted, so the final
    // point is exact.
    if ((i + 1) % every != 0 && i + 1 != outcomes.size()) continue;
    const double judged = double(i + 1);
    rate << QPointF(judged, 100 * hits / judged);
    baseline << QPointF(judged, 100 * shares / judged);
  }
  rate_->replace(rate);
  baseline_->replace(baseline);
  // The draw axis spans the number of outcomes judged.
  showWholeNumbers(drawAxis_, double(outcomes.size()), AxisEnd::AtValue);
}

}  // namespace zanpo::app
