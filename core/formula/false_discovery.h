#pragma once
// When many formulas are tried, some beat luck by luck: of 441 formulas that
// are worth nothing, about 22 show p ≤ 0.05. The Benjamini–Hochberg q-value
// of a formula is the smallest share of false finds one must accept to
// count it as a find among all those tried.
#include <span>
#include <vector>

namespace zanpo {

// The q-values of the p-values, in their order: with the p-values sorted,
// the i-th of m is min over j ≥ i of p_(j) · m / j, at most 1.
std::vector<double> benjaminiHochberg(std::span<const double> pValues);

}  // namespace zanpo
