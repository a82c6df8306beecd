#include "core/formula/false_discovery.h"

#include <gtest/gtest.h>

#include <vector>

namespace zanpo {
namespace {

// Counted by hand: sorted, p_(i) · m / i, then the smallest from i on.
TEST(BenjaminiHochberg, QValuesCountedByHand) {
  const struct {
    std::vector<double> p;
    std::vector<double> q;
  } cases[] = {
      // 0.01·4/1 = 0.04; 0.03·4/2 = 0.06 lowered to 0.04·4/3; 0.5.
      {{0.01, 0.04, 0.03, 0.5}, {0.04, 0.04 * 4 / 3, 0.04 * 4 / 3, 0.5}},
      {{0.02, 0.9, 0.02}, {0.03, 0.9, 0.03}},  // ties share one q-value
      {{0.7, 0.6}, {0.7, 0.7}},                 // never above the largest p
      {{0.3}, {0.3}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<double> q = benjaminiHochberg(c.p);
    ASSERT_EQ(q.size(), c.q.size());
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_NEAR(q[i], c.q[i], 1e-15) << i;
  }
}

}  // namespace
}  // namespace zanpo
