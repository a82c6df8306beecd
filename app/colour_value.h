#pragma once
// Colours as the settings file and the core store them: red + 256·green +
// 65536·blue.
#include <QColor>
#include <cstdint>

namespace zanpo::app {

inline QColor colourOfValue(std::uint32_t value) {
  return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}
inline std::uint32_t valueOfColour(const QColor& c) {
  return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

}  // namespace zanpo::app
