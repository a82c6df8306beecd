/*
 * Ranks every formula of one kind on a one-thread pool and shows the rows in a text table. Each
 * press of the button sets the previous run's shared cancel flag and bumps a generation number.
 * Progress updates and the final rows are queued back to the window's thread, and any whose
 * generation is no longer current are dropped. A double click emits the kind the shown rows were
 * ranked under, followed by that row's formula.
 */
#include "app/pages/backtest/formula_ranking_tab.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtConcurrent>
#include <optional>

#include "app/pages/backtest/formula_choices.h"
#include "app/text/text_table_model.h"
#include "app/widgets/read_only_table.h"
#include "core/formula/formula_ranking.h"
#include "core/formula/formula_text.h"
#include "io/utf8_view.h"

namespace zanpo::app {

FormulaRankingTab::FormulaRankingTab(FormulaTab::ReadHistory readHistory, QWidget* parent)
    : QWidget(parent),
      readHistory_(std::move(readHistory)),
      model_(new TextTableModel({QStringLiteral("公式"), QStringLiteral("存活"), QStringLiteral("期数"),
                                 QStringLiteral("基准"), QStringLiteral("p值"), QStringLiteral("q值")},
                                this)) {
  // One thread, so a new ranking waits behind the cancelled one rather than running beside it.
  pool_.setMaxThreadCount(1);
  kind_ = kindChoice("A下拉框_排行类型", this);
  range_ = rangeChoice("A下拉框_排行范围", this);
  rankButton_ = new QPushButton(QStringLiteral("公式排行"), this);
  rankButton_->setObjectName("A按钮_公式排行");
  connect(rankButton_, &QPushButton::clicked, this, &FormulaRankingTab::rank);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("A进度条_公式排行");
  progress_->setTextVisible(true);
  progress_->hide();
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("类型："), this));
  top->addWidget(kind_);
  top->addWidget(new QLabel(QStringLiteral("范围："), this));
  top->addWidget(range_);
  top->addWidget(rankButton_);
  top->addWidget(progress_, 1);
  top->addStretch();

  auto* family = new QLabel(
      QStringLiteral("把 特、平1…平6、和、期 各加 0 到 48（共 441 个公式）逐个回测，按 p 值排序。"
                     "p 值＝随手留同样多的码、存活至少这么多期的机会；q 值把试了这么多公式算进去，"
                     "q ≤ 0.05 才算明显好于随机。双击一行，把公式带到“公式”页。"),
      this);
  family->setWordWrap(true);
  family->setStyleSheet(QStringLiteral("QLabel { color: #606060; }"));
  closing_ = new QLabel(this);
  closing_->setObjectName("A标签_公式排行结果");
  closing_->setWordWrap(true);
  closing_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));

  QTableView* table = readOnlyTable("A表格_公式排行", model_, this);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  connect(table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // rankedKind_ is used, not the current choice, so a kind changed after ranking still pairs
    // each row with the kind it was ranked as; column 0 holds the formula.
    emit formulaChosen(rankedKind_ + QLatin1Char(' ') + model_->index(index.row(), 0).data().toString());
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(top);
  layout->addWidget(family);
  layout->addWidget(closing_);
  layout->addWidget(table, 1);
}

FormulaRankingTab::~FormulaRankingTab() {
  // Tells a running ranking to give up. pool_ is declared last, so it is destroyed first and waits
  // for that ranking before the widgets it posts to go away.
  if (cancelled_) *cancelled_ = true;
}

void FormulaRankingTab::rank() {
  // The old run holds its own copy of the old flag, so replacing the pointer leaves it cancelled.
  if (cancelled_) *cancelled_ = true;
  cancelled_ = std::make_shared<std::atomic<bool>>(false);
  const int generation = ++generation_;
  // Dereferenced unchecked: the box's texts all come from kindName of a kFormulaKinds entry.
  const FormulaKind kind = *kindNamed(kind_->currentText().toStdString());
  const std::size_t last = std::size_t(range_->currentData().toInt());
  // The bar's maximum is the size of the formula family; advanced reports a done count against it.
  progress_->setRange(0, int(familyExpressions().size()));
  progress_->setValue(0);
  progress_->show();
  closing_->setText(QStringLiteral("正在排行，请稍候..."));
  struct Ranked {
    std::vector<TextTableModel::Row> rows;
    QString closing;
    bool done = false;
  };
  // The worker gets copies of the reader, kind, range, flag and generation; this is used only to
  // post back.
  QtConcurrent::run(&pool_, [this, read = readHistory_, kind, last, cancelled = cancelled_, generation] {
    Ranked ranked;
    const std::shared_ptr<const RecordLines> lines = read();
    // A null history ranks over empty lines.
    const std::vector<SeriesDraw> series = drawSeries(lines ? *lines : RecordLines());
    RankingProgress progress;
    progress.cancelled = cancelled.get();
    // Runs on the worker thread. It posts to the window's thread and moves the bar only while no
    // newer ranking has started.
    progress.advanced = [this, generation](std::size_t done, std::size_t) {
      QMetaObject::invokeMethod(
          this, [this, generation, done] { if (generation == generation_) progress_->setValue(int(done)); },
          Qt::QueuedConnection);
    };
    const std::optional<FormulaRanking> ranking = rankFormulas(series, kind, last, progress);
    // No ranking leaves done false, so the continuation changes nothing.
    if (!ranking) return ranked;
    for (const RankedFormula& formula : ranking->formulas)
      ranked.rows.push_back({toQString(rankedFormulaLine(formula)).split(QLatin1Char('\t')),
                             formula.q <= kClearQ ? QColor(0, 0x80, 0) : QColor(Qt::black)});
    ranked.closing = toQString(rankingClosingLine(*ranking));
    ranked.done = true;
    return ranked;
  }).then(this, [this, generation, kindText = kind_->currentText()](Ranked ranked) {
    if (generation != generation_ || !ranked.done) return;
    rankedKind_ = kindText;
    progress_->hide();
    model_->setRows(std::move(ranked.rows));
    closing_->setText(ranked.closing);
  });
}

}  // namespace zanpo::app
