// The exact tails of blind luck, for a history of 4,300 draws (the whole
// history a player has) and for one of 200,000; with the three chances a
// zodiac plan gives over the years (its animal holds four or five Numbers)
// and, at worst, with every chance from 1/49 to 48/49.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/backtest/blind_luck.h"

namespace {

std::vector<zanpo::HitOutcome> outcomes(int draws, int distinctChances) {
  std::vector<zanpo::HitOutcome> o;
  o.reserve(std::size_t(draws));
  for (int d = 0; d < draws; ++d) {
    const int left = distinctChances == 3 ? 27 + d % 3 : 1 + d % distinctChances;
    // Hit a little more often than luck, as a plan worth a look might.
    o.push_back({d % 49 < left + 2, left});
  }
  return o;
}

void BM_BlindLuckTails(benchmark::State& state) {
  const std::vector<zanpo::HitOutcome> o = outcomes(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(zanpo::blindLuckTails(o));
}
BENCHMARK(BM_BlindLuckTails)
    ->Args({4300, 3})
    ->Args({4300, 48})
    ->Args({200000, 3})
    ->Args({200000, 48})
    ->Unit(benchmark::kMillisecond);

}  // namespace
