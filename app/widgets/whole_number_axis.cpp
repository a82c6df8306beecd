#include "app/widgets/whole_number_axis.h"

#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace zanpo::app {
namespace {

double wholeStep(double span) {
  const double rough = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double multiple : {1.0, 2.0, 5.0})
    if (multiple * power >= rough) return std::max(1.0, multiple * power);
  return std::max(1.0, 10 * power);
}

}  // namespace

void showWholeNumbers(QValueAxis* axis, double top, AxisEnd end) {
  top = std::max(top, 1.0);
  const double step = wholeStep(top);
  if (end == AxisEnd::OnTick) top = std::ceil(top / step) * step;
  // The axis lays out its ticks on each of the two changes: the one that
  // comes first must not leave the old step over the new range, which could
  // be thousands of ticks.
  if (step >= axis->tickInterval()) {
    axis->setTickInterval(step);
    axis->setRange(0, top);
  } else {
    axis->setRange(0, top);
    axis->setTickInterval(step);
  }
  axis->setTickAnchor(0);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setLabelFormat(QStringLiteral("%d"));
}

}  // namespace zanpo::app
