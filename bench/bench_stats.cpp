// The statistics over pasted tip text of 100 KiB (a long thread, as players
// paste it) and over forum threads of 1 MiB and 10 MiB, measured
// against the floor that no engine beats: one string_view::find pass of "马"
// over the same bytes. Each iteration times both (thread CPU time), so the counter `ratio`
// (statistics time ÷ find time) compares them under the same machine load.
//
// The text is generated tip text; ZANPO_TIP_TEXT=<file> uses a UTF-8 file
// instead (at least 10 MiB, e.g. one written by a tip text script), cut to
// each size at an ASCII byte.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/stats/statistics_run.h"
#include "tests/core/stats/tip_text.h"

namespace {

std::string tipTextOfSize(std::size_t bytes) {
  const char* path = std::getenv("ZANPO_TIP_TEXT");
  if (path == nullptr) return zanpo::stats::TipTextGenerator(2015).text(bytes);
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (text.size() < bytes) throw std::runtime_error(std::string(path) + " is shorter than the benchmark's text");
  text.resize(bytes);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80) != 0) text.pop_back();
  return text;
}

const std::string& cachedTipText(std::size_t bytes) {
  static std::map<std::size_t, std::string> texts;
  auto it = texts.find(bytes);
  if (it == texts.end()) it = texts.emplace(bytes, tipTextOfSize(bytes)).first;
  return it->second;
}

int findPass(std::string_view text) {
  constexpr std::string_view token = "马";
  int count = 0;
  for (auto at = text.find(token); at != std::string_view::npos; at = text.find(token, at + token.size())) ++count;
  return count;
}

// CPU time of this thread: the machine may be shared, and waiting for a core
// would count against whichever of the two was unlucky.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double secondsOf(auto&& work) {
  const double start = threadSeconds();
  work();
  return threadSeconds() - start;
}

void BM_Statistics(benchmark::State& state) {
  const std::string& text = cachedTipText(static_cast<std::size_t>(state.range(0)));
  const bool brackets = state.range(1) != 0;
  double findSeconds = 0, statsSeconds = 0;
  for (auto _ : state) {
    findSeconds += secondsOf([&] { benchmark::DoNotOptimize(findPass(text)); });
    const double seconds = secondsOf([&] { benchmark::DoNotOptimize(zanpo::stats::runStatistics(text, brackets, 2015)); });
    statsSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["find_ms"] = findSeconds / iterations * 1e3;
  state.counters["ratio"] = statsSeconds / findSeconds;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Statistics)
    ->ArgNames({"bytes", "brackets"})
    ->ArgsProduct({{100 << 10, 1 << 20, 10 << 20}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
