// Reading the record file and filling the grids from it, and judging kill
// plans and formulas on it, for a realistic file and for one forty times
// that size (200,000 draws, 9 MB). The records cases also report
// x_decipher: their processor time per iteration over the time deciphering
// alone takes for the same file in the same run, the yardstick that the
// records page's goals are written in; the judging cases x_build_all_rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>

#include "core/backtest/backtest.h"
#include "core/formula/formula_judge.h"
#include "core/formula/formula_parser.h"
#include "core/formula/formula_ranking.h"
#include "core/records/draw_record.h"
#include "core/records/record_query.h"
#include "core/records/record_row.h"
#include "tests/support/record_file_generator.h"

namespace {

// What the page paints when it opens: the rows of one screen at the end.
constexpr std::size_t kVisibleRows = 20;

const zanpo::RecordLines& linesOf(std::size_t lineCount) {
  static std::map<std::size_t, zanpo::RecordLines> made;
  auto it = made.find(lineCount);
  if (it == made.end())
    it = made.emplace(lineCount, zanpo::test::generateRecordLines(
                                     {.firstYear = 1990, .lastYear = 9999, .maxLines = lineCount}))
             .first;
  return it->second;
}

const std::string& fileOf(std::size_t lineCount) {
  static std::map<std::size_t, std::string> made;
  auto it = made.find(lineCount);
  if (it == made.end()) it = made.emplace(lineCount, zanpo::test::recordFileBytes(linesOf(lineCount))).first;
  return it->second;
}

// Processor time: on a shared machine wall time says more about the
// neighbours than about the code.
double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Processor time to decipher the file: the best of five runs.
double decipherSeconds(const std::string& bytes) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const double start = cpuSeconds();
    benchmark::DoNotOptimize(zanpo::recordCipher(bytes));
    best = std::min(best, cpuSeconds() - start);
  }
  return best;
}

// Runs `work` as the benchmark's loop and adds the x_decipher counter.
template <typename Work>
void againstDecipher(benchmark::State& state, const std::string& bytes, Work&& work) {
  const double yardstick = decipherSeconds(bytes);
  const double start = cpuSeconds();
  for (auto _ : state) work();
  state.counters["x_decipher"] = (cpuSeconds() - start) / static_cast<double>(state.iterations()) / yardstick;
}

void buildNewestRows(const zanpo::RecordLines& lines) {
  for (std::size_t i = lines.size() - std::min(lines.size(), kVisibleRows); i < lines.size(); ++i)
    benchmark::DoNotOptimize(zanpo::recordRow(lines[i], static_cast<int>(i + 1), true, zanpo::RecordGrid::Main));
}

std::size_t lineCountOf(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

// The yardstick itself.
void BM_Decipher(benchmark::State& state) {
  const std::string& bytes = fileOf(lineCountOf(state));
  againstDecipher(state, bytes, [&] { benchmark::DoNotOptimize(zanpo::recordCipher(bytes)); });
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Decipher)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Decipher and split.
void BM_ReadRecordFile(benchmark::State& state) {
  const std::string& bytes = fileOf(lineCountOf(state));
  againstDecipher(state, bytes, [&] { benchmark::DoNotOptimize(zanpo::readRecordFile(bytes)); });
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadRecordFile)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Every detailed row of lines already read: the CLI's `records rows --detailed`.
void BM_BuildAllRows(benchmark::State& state) {
  const zanpo::RecordLines lines = zanpo::readRecordFile(fileOf(lineCountOf(state)));
  againstDecipher(state, fileOf(lineCountOf(state)), [&] {
    for (std::size_t i = 0; i < lines.size(); ++i)
      benchmark::DoNotOptimize(zanpo::recordRow(lines[i], static_cast<int>(i + 1), true, zanpo::RecordGrid::Main));
  });
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAllRows)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Runs `work` as the benchmark's loop and adds the x_build_all_rows counter:
// its processor time over that of building every detailed row of the same
// lines (BM_BuildAllRows), the best of three, measured in the same run.
template <typename Work>
void againstBuildAllRows(benchmark::State& state, const zanpo::RecordLines& lines, Work&& work) {
  double rowsSeconds = 1e9;
  for (int i = 0; i < 3; ++i) {
    const double start = cpuSeconds();
    for (std::size_t l = 0; l < lines.size(); ++l)
      benchmark::DoNotOptimize(zanpo::recordRow(lines[l], static_cast<int>(l + 1), true, zanpo::RecordGrid::Main));
    rowsSeconds = std::min(rowsSeconds, cpuSeconds() - start);
  }
  const double start = cpuSeconds();
  for (auto _ : state) work();
  state.counters["x_build_all_rows"] = (cpuSeconds() - start) / static_cast<double>(state.iterations()) / rowsSeconds;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A plan of 20 filters, zodiac and number ones mixed, judged against every
// draw.
void BM_BacktestTwentyFilters(benchmark::State& state) {
  const zanpo::RecordLines lines = zanpo::readRecordFile(fileOf(lineCountOf(state)));
  zanpo::KillPlan plan;
  for (const char* name : {"红波", "4头", "金肖", "家畜", "3余0", "7余1", "0尾", "合单", "1段", "东码",
                           "大单", "蓝单", "6余2", "阴肖", "0头单", "5合尾", "木号", "前肖", "4余3", "小尾"})
    zanpo::addPart(plan, name);
  againstBuildAllRows(state, lines, [&] { benchmark::DoNotOptimize(zanpo::backtest(lines, plan)); });
}
BENCHMARK(BM_BacktestTwentyFilters)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// One kill formula judged on every draw, from the lines read: the draws
// taken out of the lines, every kill, the summary and the runs of hits.
void BM_JudgeFormula(benchmark::State& state) {
  const zanpo::RecordLines lines = zanpo::readRecordFile(fileOf(lineCountOf(state)));
  const zanpo::Formula formula = *zanpo::parseFormula("杀肖 特+平1").formula;
  againstBuildAllRows(state, lines, [&] {
    benchmark::DoNotOptimize(zanpo::judgeFormula(zanpo::drawSeries(lines), formula));
  });
}
BENCHMARK(BM_JudgeFormula)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The 441 formulas 特+0 .. 期+48 of one kind ranked over a player's whole
// history, from the lines read.
void BM_RankFormulas(benchmark::State& state) {
  const zanpo::RecordLines lines = zanpo::readRecordFile(fileOf(lineCountOf(state)));
  for (auto _ : state)
    benchmark::DoNotOptimize(zanpo::rankFormulas(zanpo::drawSeries(lines), zanpo::FormulaKind::Zodiac, 0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RankFormulas)->Arg(4300)->Unit(benchmark::kMillisecond);

// What an update checks of a server's answer by itself: decipher, every line
// a record line dated no later than tomorrow. 200000 lines is about 9 MiB,
// far below the 64 MiB cap.
void BM_CheckRecordAnswer(benchmark::State& state) {
  const std::string bytes = fileOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(zanpo::firstFault(zanpo::recordCipher(bytes), "99991231"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_CheckRecordAnswer)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Decipher, split and build every detailed row.
void BM_ReadAndBuildAllRows(benchmark::State& state) {
  const std::string& bytes = fileOf(lineCountOf(state));
  againstDecipher(state, bytes, [&] {
    const zanpo::RecordLines lines = zanpo::readRecordFile(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i)
      benchmark::DoNotOptimize(zanpo::recordRow(lines[i], static_cast<int>(i + 1), true, zanpo::RecordGrid::Main));
  });
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndBuildAllRows)->Arg(5000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Opening the records page: read the file, build the rows of the screen that
// shows the newest draws (the grid builds no others).
void BM_OpenPage(benchmark::State& state) {
  const std::string& bytes = fileOf(lineCountOf(state));
  againstDecipher(state, bytes, [&] {
    const zanpo::RecordLines lines = zanpo::readRecordFile(bytes);
    buildNewestRows(lines);
  });
}
BENCHMARK(BM_OpenPage)->Arg(200000)->Unit(benchmark::kMillisecond);

// An update that appends 100 draws to the history shown: read the new file,
// see that its last draw is not the one shown, build the newest rows.
void BM_UpdateAppending100(benchmark::State& state) {
  const std::size_t shownCount = lineCountOf(state);
  const zanpo::RecordLines shown = zanpo::readRecordFile(fileOf(shownCount));
  const std::string& fetched = fileOf(shownCount + 100);
  againstDecipher(state, fetched, [&] {
    const zanpo::RecordLines lines = zanpo::readRecordFile(fetched);
    const bool news = zanpo::DrawRecord(lines.back()).yearIssue() != zanpo::DrawRecord(shown.back()).yearIssue();
    if (news) buildNewestRows(lines);
    benchmark::DoNotOptimize(news);
  });
}
BENCHMARK(BM_UpdateAppending100)->Arg(200000)->Unit(benchmark::kMillisecond);

// A query over the whole history already read, with next issues, and the
// rows of one screen of its result: a special number (few hits), a month and
// day, and a year (many hits).
void BM_Query(benchmark::State& state, const char* query) {
  const std::string& bytes = fileOf(200000);
  const zanpo::RecordLines lines = zanpo::readRecordFile(bytes);
  std::size_t rows = 0;
  againstDecipher(state, bytes, [&] {
    const auto result = zanpo::runQuery(lines, query, true);
    rows = result.rows.size();
    for (std::size_t i = 0; i < std::min(rows, kVisibleRows); ++i)
      benchmark::DoNotOptimize(
          zanpo::recordRow(lines[result.rows[i].line], static_cast<int>(i + 1), true, zanpo::RecordGrid::Query));
  });
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK_CAPTURE(BM_Query, special_08, "08")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, month_day_0108, "0108")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, year_2014, "2014")->Unit(benchmark::kMillisecond);

}  // namespace
