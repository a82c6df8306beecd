// What opening the records page adds to the process for a realistic history
// (5,000 draws, 230 KB) and for one of 200,000 draws (9 MB), as ratios to the
// deciphered file: at its highest
// while the file is read (peak_x_deciphered) and once the grid shows the
// newest draws (steady_x_deciphered); and the processor time of the whole
// opening over deciphering alone (x_decipher), as in bench_records.
//
// Steady is the heap in use after minus before (mallinfo2: every arena and
// the blocks mapped on their own). Peak is the resident set's high-water
// mark, reset just before the page opens, minus the resident set then: it
// sees the short-lived buffers of the read, on whichever thread they live,
// that a look before and after would miss.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <malloc.h>
#include <string>

#include "app/pages/records/record_grid_model.h"
#include "app/pages/records/records_page.h"
#include "bench/offscreen_application.h"
#include "bench/peak_resident.h"
#include "io/program_dir.h"
#include "tests/support/record_file_generator.h"

namespace {

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// The file in a program directory of its own; the generated lines are gone
// again before anything is measured.
struct RecordDirectory {
  QTemporaryDir dir;
  qint64 decipheredBytes = 0;

  explicit RecordDirectory(std::size_t draws) {
    const std::string bytes = zanpo::test::recordFileBytes(
        zanpo::test::generateRecordLines({.firstYear = 1990, .lastYear = 9999, .maxLines = draws}));
    QFile file(QDir(dir.path()).filePath(QString::fromUtf8(zanpo::RecordStore::kFileName)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
      qFatal("cannot write the record file");
    decipheredBytes = qint64(bytes.size());
  }
};

// Processor time to decipher the file: the best of five runs.
double decipherSeconds(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the record file");
  const QByteArray bytes = file.readAll();
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const double start = cpuSeconds();
    benchmark::DoNotOptimize(zanpo::recordCipher(bytes.toStdString()));
    best = std::min(best, cpuSeconds() - start);
  }
  return best;
}

void BM_OpenRecordsPage(benchmark::State& state) {
  zanpo::bench::offscreenApplication();
  const RecordDirectory records(static_cast<std::size_t>(state.range(0)));
  const double yardstick =
      decipherSeconds(QDir(records.dir.path()).filePath(QString::fromUtf8(zanpo::RecordStore::kFileName)));
  double steady = 0, peak = 0, seconds = 0;
  for (auto _ : state) {
    QWidget window;
    const zanpo::ProgramDir dir(records.dir.path());
    auto* page = new zanpo::app::RecordsPage(dir, zanpo::HistoryService::open(dir, [] { return false; }),
                                             zanpo::app::messageBoxQuestion(), &window);
    page->resize(790, 543);
    window.resize(790, 543);
    window.show();
    QCoreApplication::processEvents();

    malloc_trim(0);
    const double heapBefore = heapInUse();
    const double residentBefore = zanpo::bench::residentBytes();
    zanpo::bench::resetPeakResident();
    const double start = cpuSeconds();
    page->open();
    while (page->recordModel()->rowCount() == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.repaint();
    QCoreApplication::processEvents();
    seconds = cpuSeconds() - start;
    peak = zanpo::bench::peakResidentBytes() - residentBefore;
    malloc_trim(0);
    steady = heapInUse() - heapBefore;
  }
  const auto deciphered = static_cast<double>(records.decipheredBytes);
  state.counters["steady_x_deciphered"] = steady / deciphered;
  state.counters["peak_x_deciphered"] = peak / deciphered;
  state.counters["deciphered_MB"] = deciphered / 1e6;
  state.counters["x_decipher"] = seconds / yardstick;
}
// One opening per run: a second would find the first one's caches warm.
BENCHMARK(BM_OpenRecordsPage)->Arg(5000)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
