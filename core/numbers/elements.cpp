#include "core/numbers/elements.h"

#include <array>


namespace zanpo {
namespace {

// The colour of every ball, 01..49 (index 0 unused). Fixed by the lottery,
// not by any rule.
constexpr std::array<char, 50> kWaveLetters = {
    ' ',                                              //
    'r', 'r', 'b', 'b', 'g', 'g', 'r', 'r', 'b', 'b',  // 01-10
    'g', 'r', 'r', 'b', 'b', 'g', 'g', 'r', 'r', 'b',  // 11-20
    'g', 'g', 'r', 'r', 'b', 'b', 'g', 'g', 'r', 'r',  // 21-30
    'b', 'g', 'g', 'r', 'r', 'b', 'b', 'g', 'g', 'r',  // 31-40
    'b', 'b', 'g', 'g', 'r', 'r', 'b', 'b', 'g'};      // 41-49

// 纳音 of the thirty pairs of the sexagenary cycle, in cycle order.
constexpr std::array<std::string_view, 30> kNayin = {
    "金", "火", "木", "土", "金", "火", "水", "土", "金", "木", "水", "土", "火", "木", "水",
    "金", "火", "木", "土", "金", "火", "水", "土", "金", "木", "水", "土", "火", "木", "水"};

}  // namespace

std::string_view waveOf(Number n) {
  switch (kWaveLetters[static_cast<std::size_t>(n)]) {
    case 'r': return "红";
    case 'b': return "蓝";
    default: return "绿";
  }
}

std::string_view nayinElementOfYear(int year) {
  const int index = ((year - 1984) % 60 + 60) % 60;  // 1984 is 甲子
  return kNayin[static_cast<std::size_t>(index / 2)];
}

std::string_view elementOfNumberInYear(Number n, int year) { return nayinElementOfYear(year - n + 1); }

}  // namespace zanpo
