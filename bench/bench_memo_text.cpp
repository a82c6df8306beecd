// Memos, small and large. Converting between the file's GB18030 and the
// UTF-8 inside; on the memo page, opening a memo of 16 MiB (the largest the
// editor takes), 20 MB and 50 MB until it is shown, against reading and
// decoding its file alone; and filing a report into a large memo, against
// writing its bytes whole.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/pages/memo/memo_page.h"
#include "bench/offscreen_application.h"
#include "core/text/gb18030.h"
#include "io/atomic_file.h"
#include "io/gb18030_qt.h"
#include "io/read_file.h"

namespace {

constexpr std::int64_t kEditorMost = zanpo::MemoFile::kMaxEditableBytes;
constexpr std::int64_t kMB = 1000 * 1000;

// Chinese text with ASCII numbers and CR LF line ends, as memos hold.
std::string memoOf(std::size_t bytes) {
  const std::string line = *zanpo::utf8ToGb18030("【2015年2月8日9时】红波 01 13 25 35 46 杀 羊 猴\r\n");
  std::string memo;
  memo.reserve(bytes + line.size());
  while (memo.size() + line.size() <= bytes) memo += line;
  return memo;
}

// A program directory holding a memo of about `bytes`.
struct MemoDir {
  QTemporaryDir dir;
  QString memo = dir.filePath(QString::fromUtf8(zanpo::MemoFile::kFileName));
  explicit MemoDir(std::int64_t bytes) {
    QFile file(memo);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(memoOf(std::size_t(bytes))));
  }
};

std::unique_ptr<zanpo::app::MemoPage> shownPage(const MemoDir& at) {
  auto page = std::make_unique<zanpo::app::MemoPage>(zanpo::SettingsFile(at.dir.filePath("Zanpo.ini")),
                                                     zanpo::MemoFile(zanpo::ProgramDir(at.dir.path())),
                                                     zanpo::app::Question(), nullptr);
  page->resize(790, 543);
  page->show();
  page->load();
  while (!page->isLoaded()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  page->repaint();
  return page;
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

// The least that opening a memo can cost.
void BM_ReadAndDecodeMemoFile(benchmark::State& state) {
  const MemoDir at(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(zanpo::fromGb18030(zanpo::readFile(at.memo).bytes));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndDecodeMemoFile)->Arg(kEditorMost)->Arg(20 * kMB)->Arg(50 * kMB)->Unit(benchmark::kMillisecond);

// From the start of the load until the page has painted the memo.
void BM_OpenMemo(benchmark::State& state) {
  zanpo::bench::offscreenApplication();
  const MemoDir at(state.range(0));
  for (auto _ : state) {
    auto page = shownPage(at);
    state.PauseTiming();
    page.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenMemo)->Arg(kEditorMost)->Arg(20 * kMB)->Arg(50 * kMB)->Unit(benchmark::kMillisecond);

// What an append may cost at the least: the memo's bytes written whole.
void BM_WriteMemoBytes(benchmark::State& state) {
  const MemoDir at(state.range(0));
  const QByteArray bytes = zanpo::readFile(at.memo).bytes;
  for (auto _ : state) benchmark::DoNotOptimize(zanpo::writeFileAtomically(at.memo, bytes));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteMemoBytes)->Arg(kEditorMost)->Arg(50 * kMB)->Arg(200 * kMB)->Unit(benchmark::kMillisecond);

// A report filed into the open memo, until it is saved.
void BM_AppendToMemo(benchmark::State& state) {
  zanpo::bench::offscreenApplication();
  const MemoDir at(state.range(0));
  const auto page = shownPage(at);
  const QString report = QStringLiteral("\r\n砚溪挑码助手2015\r\n") +
                         QStringLiteral("红波 01 13 25 35 46 杀 羊 猴\r\n").repeated(20) +
                         QStringLiteral("【2015年2月8日9时5分3秒】\r\n");
  for (auto _ : state) page->append(report);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendToMemo)->Arg(kEditorMost)->Arg(50 * kMB)->Arg(200 * kMB)->Unit(benchmark::kMillisecond);

}  // namespace
