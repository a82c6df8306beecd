#pragma once
// The prediction of the 分析预测 page: a fixed arithmetic function of the
// draw date alone.
#include <array>
#include <string>
#include <string_view>

namespace zanpo {

struct Prediction {
  std::string_view parity;     // "单" or "双"
  std::string_view size;       // "大" or "小"
  std::array<int, 3> heads{};  // head digits to kill, 0..4, in step order
  std::array<int, 3> tails{};  // tail digits to kill, 0..9
  std::array<int, 3> zodiacSlots{};  // zodiac slots to kill, 1..12
};

// Gregorian year, month 1..12 and day 1..31.
Prediction predict(int year, int month, int day);

// The report the page appends: window title, signature, the date and the
// five results, then the disclaimer; CR LF line ends.
std::string predictionReport(int year, int month, int day, std::string_view windowTitle);

}  // namespace zanpo
