#include "core/records/draw_record.h"

#include <utility>
#include <numeric>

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
  // Six values: a plain insertion sort, which the general sort only reaches
  // after its set-up.
  for (std::size_t i = 1; i < numbers.size(); ++i)
    for (std::size_t j = i; j > 0 && numbers[j - 1] > numbers[j]; --j) std::swap(numbers[j - 1], numbers[j]);
  return numbers;
}

int DrawRecord::drawnSum() const {
  const auto numbers = drawnInSizeOrder();
  return std::accumulate(numbers.begin(), numbers.end(), 0);
}

}  // namespace zanpo
