// Importing a player's table of 10,000 draws into a history of about
// 200,000: reading the table, checking every row and merging it by draw id.
// Half the table is the newest 5,000 draws of the history (present), half
// is 5,000 draws after them (new). x_read_history is its processor time per
// iteration over the time deciphering and splitting the history takes in the
// same run; the goal is at most 3.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "core/records/draw_record.h"
#include "core/records/record_import.h"
#include "core/text/gb18030.h"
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

// "2021072,2021-07-03,7,17,24,35,37,45,12": the common spreadsheet layout.
std::string tableRow(std::string_view recordLine) {
  const zanpo::DrawRecord record(recordLine);
  const std::string_view date = record.drawDate();
  std::string row = std::string(record.yearIssue()) + ',' + std::string(date.substr(0, 4)) + '-' +
                    std::string(date.substr(4, 2)) + '-' + std::string(date.substr(6, 2));
  for (int k = 1; k <= 6; ++k) row += ',' + std::to_string(zanpo::numberValue(record.drawnNumber(k)));
  return row + ',' + std::to_string(zanpo::numberValue(record.specialNumber())) + "\r\n";
}

const std::string& table() {
  static const std::string csv = [] {
    std::string text = "期数,日期,平码1,平码2,平码3,平码4,平码5,平码6,特码\r\n";
    const zanpo::RecordLines& held = history();
    for (std::size_t i = held.size() - kTableRows / 2; i < held.size(); ++i) text += tableRow(held[i]);
    const zanpo::RecordLines fresh =
        zanpo::test::generateRecordLines({.firstYear = 2022, .lastYear = 2099, .maxLines = kTableRows / 2});
    for (std::string_view line : fresh) text += tableRow(line);
    return text;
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

}  // namespace
