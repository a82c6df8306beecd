#include "core/records/draw_record.h"

#include <utility>

namespace zanpo {

int numberValue(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Fields are at most eight digits; the cap only keeps hostile text from
    // overflowing.
    if (value > 99999999) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::array<int, 6> DrawRecord::drawnInSizeOrder() const {
  std::array<int, 6> numbers{};
  for (int k = 1; k <= 6; ++k) numbers[static_cast<std::size_t>(k - 1)] = numberValue(drawnNumber(k));
  // Six values: a fixed network of twelve compare-exchanges, without the
  // branches on random draws that a sort mispredicts half the time. The
  // exchange is arithmetic because the compiler turns min and max into
  // branches; the values are two-digit fields, so the difference cannot
  // overflow.
  const auto exchange = [&numbers](std::size_t i, std::size_t j) {
    const int difference = numbers[j] - numbers[i];
    const int negativeOrZero = difference & (difference >> 31);
    numbers[i] += negativeOrZero;
    numbers[j] -= negativeOrZero;
  };
  exchange(0, 5), exchange(1, 3), exchange(2, 4), exchange(1, 2), exchange(3, 4), exchange(0, 3);
  exchange(2, 5), exchange(0, 1), exchange(2, 3), exchange(4, 5), exchange(1, 2), exchange(3, 4);
  return numbers;
}

}  // namespace zanpo
