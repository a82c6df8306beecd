#pragma once
// Hot values in red, cold ones in blue, the same in the trend chart's bars
// and its omission table.
#include <QColor>

namespace zanpo::app {

inline QColor hotColour() { return QColor(0xd0, 0x20, 0x20); }
inline QColor coldColour() { return QColor(0x20, 0x50, 0xc0); }

}  // namespace zanpo::app
