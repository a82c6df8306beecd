/*
 * Computes Benjamini–Hochberg q-values by sorting indices by p-value, then sweeping ranks from the
 * largest down.
 */
#include "core/formula/false_discovery.h"

#include <algorithm>
#include <numeric>

namespace zanpo {

std::vector<double> benjaminiHochberg(std::span<const double> pValues) {
  const std::size_t m = pValues.size();
  std::vector<std::size_t> order(m);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
  std::vector<double> q(m);
  double smallest = 1;
  // The running minimum makes each q the smallest over its rank and above: with p 0.01 and 0.04, q
  // becomes 0.02 and 0.04.
  for (std::size_t rank = m; rank-- > 0;) {
    const std::size_t i = order[rank];
    smallest = std::min(smallest, pValues[i] * double(m) / double(rank + 1));
    q[i] = smallest;
  }
  return q;
}

}  // namespace zanpo
