// The statistics page with a pasted thread of 1 MiB and 10 MiB: how long the
// paste keeps the window busy, how long a click on 统　计 holds it before the
// worker takes over, and the wait until the report is in its box.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/pages/statistics_page.h"
#include "bench/offscreen_application.h"

namespace {

// Two lines of a tip thread, repeated: the widget's costs depend on the
// length of the text and its lines, not on what the names are.
QString pastedThread(qsizetype bytes) {
  const QString lines = QStringLiteral(
      "【第38期】（仅供参考）心水推荐：红双 05 龍 馬 ３３ 3余0 11合 7尾 (本期) 2015-02-08\n"
      "楼主辛苦了，跟一把！23 34 45 蓝单 大 合小 2头单 6段 杀一肖：猪 平特一尾，4尾\n");
  const qsizetype copies = bytes / lines.toUtf8().size() + 1;
  return lines.repeated(copies);
}

struct Page {
  zanpo::app::StatisticsPage page{[] { return true; }, [] { return 2015; }, nullptr};
  QPlainTextEdit* input = page.findChild<QPlainTextEdit*>(QStringLiteral("T编辑框_统计内容框"));
  QPushButton* run = page.findChild<QPushButton*>(QStringLiteral("T按钮_统计"));

  Page() {
    page.resize(790, 543);
    page.show();
    QCoreApplication::processEvents();
  }
  void waitForReport() const {
    while (!run->isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
};

void BM_PasteAndShow(benchmark::State& state) {
  zanpo::bench::offscreenApplication();
  Page p;
  QGuiApplication::clipboard()->setText(pastedThread(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    p.input->clear();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    p.input->paste();
    p.page.repaint();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteAndShow)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The time the window does not answer: reading the box and handing the text
// to the worker.
void BM_ClickHoldsTheWindow(benchmark::State& state) {
  zanpo::bench::offscreenApplication();
  Page p;
  p.input->setPlainText(pastedThread(state.range(0)));
  for (auto _ : state) {
    p.run->click();
    state.PauseTiming();
    p.waitForReport();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClickHoldsTheWindow)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_ClickToReport(benchmark::State& state) {
  zanpo::bench::offscreenApplication();
  Page p;
  p.input->setPlainText(pastedThread(state.range(0)));
  for (auto _ : state) {
    p.run->click();
    p.waitForReport();
  }
}
BENCHMARK(BM_ClickToReport)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
