#pragma once
// The 49 lottery Numbers and the rules that every category is built from.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zanpo {

// One of the 49 lottery numbers, 1..49.
using Number = int;
inline constexpr int kNumberCount = 49;
inline constexpr int kSlotCount = 12;

constexpr bool isNumber(int n) { return n >= 1 && n <= kNumberCount; }
constexpr int digitSum(Number n) { return n / 10 + n % 10; }
constexpr int tailOf(Number n) { return n % 10; }
constexpr int headOf(Number n) { return n / 10; }
constexpr int segmentOf(Number n) { return (n - 1) / 7 + 1; }
// Slot k (1..12) holds the Numbers n with n mod 12 = k mod 12.
constexpr int zodiacSlot(Number n) { return (n - 1) % kSlotCount + 1; }

// A set of Numbers as bits 1..49 (bit 0 unused).
using NumberMask = std::uint64_t;
constexpr NumberMask bitOf(Number n) { return NumberMask{1} << n; }
std::vector<Number> numbersIn(NumberMask mask);  // ascending
NumberMask maskOf(const std::vector<Number>& numbers);

}  // namespace zanpo
