#pragma once
// The back-test's chart: the hit rate of the special number as it stood
// after each draw, from the oldest judged draw on, against the baseline that
// blind luck gives over the same draws.
#include <QChartView>
#include <span>

#include "core/backtest/hit_summary.h"

class QLineSeries;
class QValueAxis;

namespace zanpo::app {

class HitRateChart : public QChartView {
  Q_OBJECT
 public:
  // A line of more points than a chart is wide in pixels only costs time to
  // draw; the lines keep every this-many-th draw and the last.
  static constexpr int kMostPoints = 600;

  explicit HitRateChart(QWidget* parent);

  // Outcomes oldest first.
  void setOutcomes(std::span<const HitOutcome> outcomes);

  QLineSeries* rateLine() const { return rate_; }
  QLineSeries* baselineLine() const { return baseline_; }

 private:
  QLineSeries* rate_;
  QLineSeries* baseline_;
  QValueAxis* drawAxis_;
  QValueAxis* percentAxis_;
};

}  // namespace zanpo::app
