// Importing a player's table of 10,000 draws into a history of about
// 200,000: reading the table, checking every row and merging it by draw id.
// Half the table is the newest 5,000 draws of the history (present), half
// is 5,000 draws after them (new). x_read_history is its processor time per
// iteration over the time deciphering and splitting the history takes in the
// same run; the goal is at most 3.
//
// And the memory of importing a 60 MB file, as `zanpo-cli records import`
// does it (the file read, its rows checked, the plan made): peak_x_read is
// the resident set's high-water mark, less the resident set before, over
// the bytes read; the goal is under 4. The files: 60 MB of commas, one
// field of 60 MB under a header, and 60 MB of draws (the same 30,000 over
// and over under one header, as tables pasted together).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/peak_resident.h"
#include "core/records/draw_record.h"
#include "core/records/record_import.h"
#include "core/text/gb18030.h"
#include "tests/support/draw_table_csv.h"
#include "tests/support/record_file_generator.h"

namespace {

constexpr std::size_t kTableRows = 10000;

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The history ends in 2021, so that the new draws of the table fall in the
// years the lunar calendar is tabled for, as real ones do.
const zanpo::RecordLines& history() {
  static const zanpo::RecordLines lines = zanpo::test::generateRecordLines({.firstYear = 743, .lastYear = 2021});
  return lines;
}

const std::string& table() {
  static const std::string csv = [] {
    const zanpo::RecordLines& held = history();
    zanpo::RecordLines lines;
    for (std::size_t i = held.size() - kTableRows / 2; i < held.size(); ++i) lines.push_back(held[i]);
    for (std::string_view line :
         zanpo::test::generateRecordLines({.firstYear = 2022, .lastYear = 2099, .maxLines = kTableRows / 2}))
      lines.push_back(line);
    return zanpo::test::drawTableCsv(lines);
  }();
  return csv;
}

// Processor time to decipher and split the history: the best of five runs.
double readHistorySeconds(const std::string& fileBytes) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const double start = cpuSeconds();
    benchmark::DoNotOptimize(zanpo::readRecordFile(fileBytes));
    best = std::min(best, cpuSeconds() - start);
  }
  return best;
}

void BM_ImportTableIntoHistory(benchmark::State& state) {
  const std::string fileBytes = zanpo::test::recordFileBytes(history());
  const zanpo::RecordLines held = zanpo::readRecordFile(fileBytes);
  const std::string& csv = table();
  const double yardstick = readHistorySeconds(fileBytes);
  std::size_t fresh = 0;
  std::size_t present = 0;
  const double start = cpuSeconds();
  for (auto _ : state) {
    std::vector<zanpo::ImportSource> sources;
    sources.push_back({"draws.csv", zanpo::readDrawTable(csv).value()});
    const zanpo::ImportPlan plan = zanpo::planImport(held, sources, "99991231");
    benchmark::DoNotOptimize(zanpo::mergedHistory(held, plan, {}));
    fresh = plan.fresh.size();
    present = plan.present;
  }
  const double seconds = (cpuSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["history_lines"] = static_cast<double>(held.size());
  state.counters["new"] = static_cast<double>(fresh);
  state.counters["present"] = static_cast<double>(present);
  state.counters["read_history_ms"] = yardstick * 1000;
  state.counters["x_read_history"] = seconds / yardstick;
}
BENCHMARK(BM_ImportTableIntoHistory)->Unit(benchmark::kMillisecond);

constexpr std::size_t kFileBytes = 60'000'000;

std::string commas() { return std::string(kFileBytes, ','); }

std::string oneLongField() {
  const std::string header = "期数,日期,平码,特码\n2025072,2025-07-03,";
  return header + std::string(kFileBytes - header.size() - 4, '1') + ",12\n";
}

std::string draws() {
  std::string text =
      zanpo::test::drawTableCsv(zanpo::test::generateRecordLines({.firstYear = 1830, .lastYear = 2021, .maxLines = 30000}));
  const std::string rows = text.substr(text.find('\n') + 1);
  while (text.size() + rows.size() <= kFileBytes) text += rows;
  return text;
}

// The file's bytes in a file of their own; the text made is gone again
// before anything is measured.
std::filesystem::path tableFile(const char* name, std::string (*make)()) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << make();
  return path;
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

void BM_ImportPeakMemory(benchmark::State& state, const char* name, std::string (*make)()) {
  const std::filesystem::path path = tableFile(name, make);
  const auto bytesRead = static_cast<double>(std::filesystem::file_size(path));
  double peak = 0;
  std::size_t fresh = 0;
  std::size_t badLines = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const double residentBefore = zanpo::bench::residentBytes();
    zanpo::bench::resetPeakResident();
    {
      std::vector<zanpo::ImportSource> sources;
      sources.push_back({name, zanpo::readDrawTable(fileBytes(path)).value()});
      const zanpo::ImportPlan plan = zanpo::planImport({}, sources, "99991231");
      fresh = plan.fresh.size();
      badLines = plan.bad.lines();
    }
    peak = zanpo::bench::peakResidentBytes() - residentBefore;
  }
  std::filesystem::remove(path);
  state.counters["read_MB"] = bytesRead / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_x_read"] = peak / bytesRead;
  state.counters["new"] = static_cast<double>(fresh);
  state.counters["bad_lines"] = static_cast<double>(badLines);
}
BENCHMARK_CAPTURE(BM_ImportPeakMemory, commas, "commas.csv", commas)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportPeakMemory, one_long_field, "long_field.csv", oneLongField)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportPeakMemory, draws, "draws.csv", draws)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
