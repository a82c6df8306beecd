/*
 * Derives the 分析预测 results from the date alone: Y × M × D plus a fixed addend, modulo a fixed
 * modulus, then reduced to each result's range. predict runs one Step each for parity and size and
 * three each for heads, tails and zodiac slots. predictionReport renders them with the signature
 * and the disclaimer, so the same date always gives the same report.
 */
#include "core/prediction/prediction.h"

#include "core/site.h"
#include "core/text/date_time_text.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

// Each result is (Y × M × D + addend) mod modulus, then reduced by its step.
struct Step {
  long long addend;
  long long modulus;
};

constexpr Step kParity = {63, 159};
constexpr Step kSize = {1, 1089};
constexpr std::array<Step, 3> kHeads = {{{200, 368}, {314, 339}, {15, 372}}};
constexpr std::array<Step, 3> kTails = {{{83, 407}, {177, 438}, {67, 128}}};
constexpr std::array<Step, 3> kSlots = {{{302, 395}, {19, 79}, {99, 414}}};

// For a positive product the remainder runs 0..modulus - 1.
long long valueOf(long long product, Step step) { return (product + step.addend) % step.modulus; }

template <typename Reduce>
std::array<int, 3> threeOf(long long product, const std::array<Step, 3>& steps, Reduce reduce) {
  std::array<int, 3> out{};
  for (std::size_t i = 0; i < steps.size(); ++i) out[i] = reduce(valueOf(product, steps[i]));
  return out;
}

std::string digitsEachFollowedBySpace(const std::array<int, 3>& values, bool twoDigits) {
  std::string out;
  // Slots print as two digits, heads and tails as bare digits; each value carries a trailing
  // space, so the unit character follows a blank.
  for (int v : values) out += (twoDigits ? twoDigit(v) : std::to_string(v)) + " ";
  return out;
}

}  // namespace

Prediction predict(int year, int month, int day) {
  // long long keeps the product exact; for example, 2015-02-08 gives 2015 × 2 × 8 = 32240.
  const long long product = static_cast<long long>(year) * month * day;
  Prediction p;
  // For 32240: (32240 + 63) % 159 = 26, which is even, so the result is 双.
  p.parity = valueOf(product, kParity) % 2 == 1 ? "单" : "双";
  // Remainders 0..24 give 小 and 25..48 give 大.
  p.size = valueOf(product, kSize) % 49 < 25 ? "小" : "大";
  p.heads = threeOf(product, kHeads, [](long long v) { return static_cast<int>(v % 5); });
  p.tails = threeOf(product, kTails, [](long long v) { return static_cast<int>(v % 10); });
  p.zodiacSlots = threeOf(product, kSlots, [](long long v) {
    const int w = static_cast<int>(v % 12);
    // A remainder of 0 becomes slot 12, so slots run 1..12.
    return w == 0 ? 12 : w;
  });
  return p;
}

std::string predictionReport(int year, int month, int day, std::string_view windowTitle) {
  const Prediction p = predict(year, month, day);
  std::string report = "\r\n";
  report += windowTitle;
  report += "\r\n";
  report += site::kSignature;
  report += "\r\n预测时间：" + dateText(year, month, day);
  report += "\r\n预测单双：" + std::string(p.parity);
  report += "\r\n预测大小：" + std::string(p.size);
  report += "\r\n预测杀头：" + digitsEachFollowedBySpace(p.heads, false);
  report += "头\r\n预测杀尾：" + digitsEachFollowedBySpace(p.tails, false);
  report += "尾\r\n预测杀肖：" + digitsEachFollowedBySpace(p.zodiacSlots, true);
  report += "肖\r\n\r\n声明：仅供娱乐研究。\r\n\r\n";
  return report;
}

}  // namespace zanpo
