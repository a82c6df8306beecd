/*
 * Turns a formula's value into a kill, which is the label shown plus the mask of Numbers taken.
 * The masks are built once, on first use, into a function-local static KillMasks. killOf folds the
 * value into a Number n and picks a result by kind. Tail and head come from the value itself,
 * while the zodiac and element kills follow the year passed in.
 */
#include "core/formula/formula_kill.h"

#include <array>

#include "core/numbers/elements.h"
#include "core/numbers/zodiac.h"

namespace zanpo {
namespace {

constexpr std::string_view kTwoDigits =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849";
constexpr std::array<std::string_view, 10> kTails = {"0尾", "1尾", "2尾", "3尾", "4尾",
                                                     "5尾", "6尾", "7尾", "8尾", "9尾"};
constexpr std::array<std::string_view, 5> kHeads = {"0头", "1头", "2头", "3头", "4头"};

constexpr int kElementCycle = 60;

template <typename Same>
NumberMask numbersWhere(Same same) {
  NumberMask mask = 0;
  for (Number m = 1; m <= kNumberCount; ++m)
    if (same(m)) mask |= bitOf(m);
  return mask;
}

// The Numbers each kill takes, laid out once. Those that share n's element
// in a year depend on the year only through its place in the sixty-year
// cycle: one table serves every year.
struct KillMasks {
  std::array<NumberMask, 10> tail{};
  std::array<NumberMask, 5> head{};
  std::array<NumberMask, kNumberCount + 1> wave{};
  // Row y is built from year 1984 + y. killOf maps any year into a row by (year - 1984) mod 60, so
  // 2025 uses row 41.
  std::array<std::array<NumberMask, kNumberCount + 1>, kElementCycle> elementByCycleYear{};

  KillMasks() {
    for (int t = 0; t < 10; ++t) tail[std::size_t(t)] = numbersWhere([&](Number m) { return tailOf(m) == t; });
    for (int h = 0; h < 5; ++h) head[std::size_t(h)] = numbersWhere([&](Number m) { return headOf(m) == h; });
    for (Number n = 1; n <= kNumberCount; ++n) {
      wave[std::size_t(n)] = numbersWhere([&](Number m) { return waveOf(m) == waveOf(n); });
      for (int y = 0; y < kElementCycle; ++y)
        elementByCycleYear[std::size_t(y)][std::size_t(n)] = numbersWhere(
            [&](Number m) { return elementOfNumberInYear(m, 1984 + y) == elementOfNumberInYear(n, 1984 + y); });
    }
  }
};

const KillMasks& killMasks() {
  static const KillMasks masks;
  return masks;
}

std::string_view waveName(Number n) {
  const std::string_view wave = waveOf(n);
  // Any wave other than 红 or 蓝 is named 绿波.
  return wave == "红" ? "红波" : wave == "蓝" ? "蓝波" : "绿波";
}

}  // namespace

FormulaKill killOf(FormulaKind kind, std::int64_t value, int year) {
  const KillMasks& masks = killMasks();
  // Reducing value mod 49 first keeps the subtraction of 1 from overflowing at the int64 minimum.
  // For example, value 0 gives n = 49 and value 50 gives n = 1.
  const Number n = Number(modulo(modulo(value, kNumberCount) - 1, kNumberCount)) + 1;
  switch (kind) {
    // kTwoDigits holds 00 to 49 back to back, so the two characters at 2n are n written with two
    // digits; n = 7 gives "07".
    case FormulaKind::Number: return {kTwoDigits.substr(std::size_t(2 * n), 2), bitOf(n)};
    case FormulaKind::Zodiac: return {animalOfSlotInYear(zodiacSlot(n), year), maskOfSlot(zodiacSlot(n))};
    case FormulaKind::Tail: {
      // Tail and head use the raw value, not n: value 57 kills 7尾 and 2头, while its n is 8.
      const auto tail = std::size_t(modulo(value, 10));
      return {kTails[tail], masks.tail[tail]};
    }
    case FormulaKind::Head: {
      const auto head = std::size_t(modulo(value, 5));
      return {kHeads[head], masks.head[head]};
    }
    case FormulaKind::Wave: return {waveName(n), masks.wave[std::size_t(n)]};
    case FormulaKind::Element:
      return {elementOfNumberInYear(n, year),
              masks.elementByCycleYear[std::size_t(modulo(year - 1984, kElementCycle))][std::size_t(n)]};
  }
  // Reached only for a kind outside the cases above, which yields an empty label and mask 0.
  return {};
}

}  // namespace zanpo
