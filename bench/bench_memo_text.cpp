// Converting a memo between its file's GB18030 and the UTF-8 inside: what
// loading and saving a memo costs, for an ordinary one and for 100 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "core/text/gb18030.h"

namespace {

// Chinese text with ASCII numbers and CR LF line ends, as memos hold.
std::string memoOf(std::size_t bytes) {
  const std::string line = *zanpo::utf8ToGb18030("【2015年2月8日9时】红波 01 13 25 35 46 杀 羊 猴\r\n");
  std::string memo;
  memo.reserve(bytes + line.size());
  while (memo.size() < bytes) memo += line;
  return memo;
}

void BM_DecodeMemo(benchmark::State& state) {
  const std::string gb = memoOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(zanpo::gb18030ToUtf8(gb));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(gb.size()));
}
BENCHMARK(BM_DecodeMemo)->Arg(64 << 10)->Arg(100 << 20)->Unit(benchmark::kMillisecond);

void BM_EncodeMemo(benchmark::State& state) {
  const std::string utf8 = *zanpo::gb18030ToUtf8(memoOf(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(zanpo::utf8ToGb18030(utf8));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}
BENCHMARK(BM_EncodeMemo)->Arg(64 << 10)->Arg(100 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
