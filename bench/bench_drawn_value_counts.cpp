// Counting an attribute of the special number over a long history: what the
// records page's chart recomputes when the user switches what to count or the
// range. Compare with BM_ReadRecordFile/200000 in bench_records, deciphering
// the same file.
#include <benchmark/benchmark.h>

#include "core/records/drawn_value_counts.h"
#include "tests/support/record_file_generator.h"

namespace {

const zanpo::RecordLines& history() {
  static const zanpo::RecordLines lines = zanpo::readRecordFile(zanpo::test::recordFileBytes(
      zanpo::test::generateRecordLines({.firstYear = 1990, .lastYear = 9999, .maxLines = 200000})));
  return lines;
}

// All the measures, as the chart and its omission table show them.
void BM_CountSpecial(benchmark::State& state, zanpo::SpecialAttribute attribute) {
  const auto& lines = history();
  const auto last = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    const zanpo::DrawValues draws = zanpo::drawValues(lines, attribute, last);
    benchmark::DoNotOptimize(zanpo::valueCounts(draws));
    benchmark::DoNotOptimize(zanpo::currentOmissions(draws));
    benchmark::DoNotOptimize(zanpo::longestGaps(draws));
    benchmark::DoNotOptimize(zanpo::expectedCounts(draws));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(last == 0 ? lines.size() : last));
}
// 0 is the whole history.
BENCHMARK_CAPTURE(BM_CountSpecial, number, zanpo::SpecialAttribute::Number)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountSpecial, zodiac, zanpo::SpecialAttribute::Zodiac)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountSpecial, element, zanpo::SpecialAttribute::Element)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountSpecial, domestic, zanpo::SpecialAttribute::Domestic)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
