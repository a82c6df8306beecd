// Reading the record file and filling the grids from it: the whole history
// at once, for a realistic file and for one forty times that size.
#include <benchmark/benchmark.h>

#include "core/records/record_query.h"
#include "core/records/record_row.h"
#include "tests/support/record_file_generator.h"

namespace {

std::string fileOf(std::size_t lineCount) {
  return zanpo::test::recordFileBytes(
      zanpo::test::generateRecordLines({.firstYear = 1990, .lastYear = 9999, .maxLines = lineCount}));
}

// Decipher and split only.
void BM_ReadRecordFile(benchmark::State& state) {
  const std::string bytes = fileOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(zanpo::readRecordFile(bytes));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadRecordFile)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// What an update checks before it stores a server's answer: decipher, every
// line a record line. 200000 lines is about 9 MiB, far below the 64 MiB cap.
void BM_CheckRecordAnswer(benchmark::State& state) {
  const std::string bytes = fileOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(zanpo::isRecordText(zanpo::recordCipher(bytes)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_CheckRecordAnswer)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Decipher, split and build every row of the record grid with its derived
// columns: what opening the records page costs.
void BM_ReadAndBuildAllRows(benchmark::State& state) {
  const std::string bytes = fileOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const zanpo::RecordLines lines = zanpo::readRecordFile(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i)
      benchmark::DoNotOptimize(
          zanpo::recordRow(lines[i], static_cast<int>(i + 1), true, zanpo::RecordGrid::Main));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndBuildAllRows)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// A query over lines already read, with next issues and detailed rows: a
// special number (few hits), a month and day, and a year (many hits).
void BM_Query(benchmark::State& state, const char* query) {
  const zanpo::RecordLines lines = zanpo::readRecordFile(fileOf(200000));
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto result = zanpo::runQuery(lines, query, true, true);
    rows = result.rows.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK_CAPTURE(BM_Query, special_08, "08")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, month_day_0108, "0108")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, year_2014, "2014")->Unit(benchmark::kMillisecond);

}  // namespace
