#pragma once
// A chart axis of counts (draws, times a value came): its ticks stand on
// whole numbers, so that a few small values never read "0 0 0 0 1".
class QValueAxis;

namespace zanpo::app {

enum class AxisEnd {
  // At the value given: the last draw judged.
  AtValue,
  // On the first tick at or past it: room above the tallest bar.
  OnTick,
};

// Lays the axis out from 0 to `top` (at least 1), with a tick at every
// multiple of 1, 2 or 5 times a power of ten, never less than 1, chosen so
// that there are at most five steps, each labelled as a whole number.
void showWholeNumbers(QValueAxis* axis, double top, AxisEnd end);

}  // namespace zanpo::app
