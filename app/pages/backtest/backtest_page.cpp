/*
 * Builds the back-test page and drives its work. judge and savePick set the plan, bring a tab to
 * the front and hand a Task to run. On a one-thread pool, the task reads the history or reuses the
 * lines already read, judges the plan, loads the ledger marked against those lines and, for a
 * pick, finds the next draw. Back on the page's thread only the newest run is shown, but a
 * requested pick is always offered. offerPick may ask about a stale history or a pick already kept
 * before writePick records it; lines_ caches the lines and run_ the shown run.
 */
#include "app/pages/backtest/backtest_page.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtConcurrent>
#include <bit>

#include "app/local_now.h"
#include "app/pages/backtest/backtest_draw_model.h"
#include "app/pages/backtest/formula_ranking_tab.h"
#include "app/pages/backtest/formula_tab.h"
#include "app/pages/backtest/hit_rate_chart.h"
#include "app/text/record_texts.h"
#include "app/text/text_table_model.h"
#include "app/widgets/read_only_table.h"
#include "app/widgets/status_note.h"
#include "core/backtest/backtest_report.h"
#include "core/backtest/next_draw.h"
#include "core/numbers/zodiac.h"
#include "core/text/number_text.h"
#include "io/utf8_view.h"

namespace zanpo::app {
namespace {

// How long the waiting note may stay up; show hides it as soon as a run's result arrives.
constexpr int kLongMs = 10000;
constexpr int kRowHeight = 22;
// A history whose newest draw is older than this has missed a draw or more.
constexpr qint64 kOutOfDateDays = 10;
// Grey for ledger rows whose draw has not been opened yet.
const QColor kPendingColour(0x80, 0x80, 0x80);

const QString kNoHistory = QStringLiteral(
    "还没有开奖记录，无法回测。请先到“开奖记录”页按“更新数据”下载开奖记录，或按“导入”导入自己的开奖记录。");

// Used both when a save is refused and when offerPick finds the ledger not writable, before
// anything is asked.
const QString kRefused =
    QStringLiteral("挑码记录.csv中有无法读取的内容，没有保存！@_@ 请修正或移走该文件后再保存。");

// "2025蛇年": a lottery year and its animal.
QString yearName(int year) { return QString::number(year) + toQString(animalOfYear(year)) + QStringLiteral("年"); }

// A string that does not parse as yyyyMMdd gives an invalid QDate.
QDate dateOf(const std::string& yyyymmdd) { return QDate::fromString(toQString(yyyymmdd), QStringLiteral("yyyyMMdd")); }

// Each arg call fills the lowest markers left: the two strings take %1 and %2, the day count %3,
// the last two strings %4 and %5.
QString outOfDateQuestion(const NextDraw& next, qint64 days) {
  return QStringLiteral(
             "开奖记录已经过时：最新一期是第%1期（%2开奖），已是%3天前，据此推出的下一期第%4期（预计%5开奖）"
             "多半已经开过了。\n\n先更新数据或导入开奖记录，再保存本期？")
      .arg(toQString(next.newestYearIssue), toQString(next.newestDrawDate))
      .arg(days)
      .arg(toQString(next.yearIssue), toQString(next.drawDate));
}

// The count is the number of bits set in the mask: a pick of 12 numbers reads "12码". An empty plan
// leaves out the 条件 clause.
QString replaceQuestion(const LedgerEntry& kept) {
  const QString plan = kept.plan.empty() ? QString() : QStringLiteral("，条件：") + toQString(kept.plan);
  return QStringLiteral("第%1期已经保存过挑码（%2码%3），是否换成现在的挑码？")
      .arg(toQString(kept.yearIssue))
      .arg(std::popcount(kept.picked))
      .arg(plan);
}

// The message names the lottery year of the draw when the board shows
// another, since the zodiac's Numbers were taken from that year.
QString savedMessage(PickLedgerFile::Saved saved, const LedgerEntry& pick, int boardYear) {
  // Only Written falls through to the success text; each failure returns its own message.
  switch (saved) {
    case PickLedgerFile::Saved::Written: break;
    case PickLedgerFile::Saved::Failed: return QStringLiteral("保存挑码记录失败！@_@ 请重新保存！");
    case PickLedgerFile::Saved::Refused: return kRefused;
    case PickLedgerFile::Saved::ReadOnly:
      return QStringLiteral("保存挑码记录失败！@_@ 挑码记录.csv是只读文件，请先去掉它的只读属性。");
  }
  QString text = QStringLiteral("已保存第%1期（预计%2开奖）的挑码：%3码！^_^")
                     .arg(toQString(pick.yearIssue), toQString(pick.drawDate))
                     .arg(std::popcount(pick.picked));
  // A board showing 2025 and a pick whose lottery year is 2026 gets a second line naming both
  // years.
  if (pick.year != boardYear)
    text += QStringLiteral("\n该期属%1，生肖按该年取号，与首页的%2不同。").arg(yearName(pick.year), yearName(boardYear));
  return text;
}

// One row per part of the plan: the draws it killed the special number in, and how many of those
// it killed alone.
std::vector<TextTableModel::Row> partRows(const Backtest& result) {
  std::vector<TextTableModel::Row> rows;
  for (const PartTally& part : result.parts)
    rows.push_back({{toQString(part.name), QString::number(part.killedSpecial), QString::number(part.aloneKilledSpecial)}});
  return rows;
}

std::vector<TextTableModel::Row> ledgerRows(const std::vector<LedgerEntry>& ledger) {
  std::vector<TextTableModel::Row> rows;
  for (const LedgerEntry& e : ledger) {
    // The remaining count and the number list both come from the picked mask.
    TextTableModel::Row row{{toQString(e.yearIssue), toQString(e.drawDate), QString::number(std::popcount(e.picked)),
                             toQString(listText(numbersIn(e.picked)))}};
    // A marked entry has met its draw: special number, 中 or 未中, and regular hits, a miss in red.
    // An unmarked one gets blanks around 未开奖 so the columns stay under their headers.
    if (e.mark) {
      row.cells << toQString(twoDigit(e.mark->special)) << (e.hit() ? QStringLiteral("中") : QStringLiteral("未中"))
                << QString::number(e.mark->regularHits);
      if (!e.hit()) row.colour = BacktestDrawModel::kMissColour;
    } else {
      row.cells << QString() << QStringLiteral("未开奖") << QString();
      row.colour = kPendingColour;
    }
    // A year of 0 leaves the 生肖年份 column blank.
    row.cells << toQString(e.plan) << (e.year != 0 ? yearName(e.year) : QString()) << toQString(sourceOf(e));
    rows.push_back(std::move(row));
  }
  return rows;
}

// A source a row: its picks, how many were judged, how many held the
// special number, the rate and what blind luck gives with the same picks.
std::vector<TextTableModel::Row> sourceRows(const std::vector<LedgerEntry>& ledger) {
  std::vector<TextTableModel::Row> rows;
  for (const SourceTally& tally : tallyBySource(ledger)) {
    const HitSummary& s = tally.summary;
    // A source with no judged draw shows blank rate and baseline rather than a percentage of
    // nothing.
    const bool judged = s.draws > 0;
    rows.push_back({{toQString(tally.source), QString::number(tally.picks), QString::number(s.draws),
                     QString::number(s.hits), judged ? toQString(percentText(s.rate)) : QString(),
                     judged ? toQString(percentText(s.baseline)) : QString()}});
  }
  return rows;
}

QString ledgerSummaryText(const PickLedgerFile::Loaded& ledger) {
  const std::vector<HitOutcome> outcomes = outcomesOf(ledger.entries);
  // The 已开奖 count is the number of outcomes the entries give. With none, the line ends at "。" and
  // no summary follows.
  QString text = QStringLiteral("挑码记录 %1 期，已开奖 %2 期").arg(ledger.entries.size()).arg(outcomes.size());
  text += outcomes.empty() ? QStringLiteral("。") : QStringLiteral("：") + toQString(summaryLine(summarize(outcomes)));
  if (!ledger.writable) text += QStringLiteral("\n挑码记录.csv中有无法读取的内容，本程序不会改写它。");
  return text;
}

}  // namespace

// A pick to keep once the player has seen what there is to see.
struct PickToSave {
  // boardYear only feeds the saved message; today is measured against the newest draw's date.
  int boardYear = 0;
  QDate today;
};

// What a task is asked to do: read the file again or judge the lines read
// last, and perhaps find the draw for a pick.
struct BacktestPage::Task {
  std::shared_ptr<const RecordLines> lines;  // null: read the file
  KillPlan plan;
  // Number of newest draws to judge; 0 judges every draw.
  std::size_t last = 0;
  // Set only by savePick; it travels through the task into the outcome.
  std::optional<PickToSave> pick = std::nullopt;
};

struct BacktestPage::Outcome {
  std::shared_ptr<const BacktestRun> run;
  PickLedgerFile::Loaded ledger;
  std::optional<PickToSave> pick;
  // Filled only when a pick was asked for; empty when the history has no draw.
  std::optional<NextDraw> next;
  // Why the record file, read for this run, could not be.
  FileRead::Problem historyProblem = FileRead::Problem::None;
};

// store_ is taken from history_ in the initialiser list, which relies on history_ being declared
// before store_ in the header.
BacktestPage::BacktestPage(const ProgramDir& dir, std::shared_ptr<HistoryService> history, Question question,
                           QWidget* parent)
    : QWidget(parent),
      question_(std::move(question)),
      history_(std::move(history)),
      store_(history_->store()),
      ledgerFile_(dir),
      drawModel_(new BacktestDrawModel(this)),
      partModel_(new TextTableModel({QStringLiteral("条件"), QStringLiteral("杀中特码期数"), QStringLiteral("其中独杀期数")},
                                    this)),
      ledgerModel_(new TextTableModel({QStringLiteral("期数"), QStringLiteral("开奖日期"), QStringLiteral("剩余码数"),
                                       QStringLiteral("剩余号码"), QStringLiteral("特码"), QStringLiteral("结果"),
                                       QStringLiteral("平码中数"), QStringLiteral("条件"), QStringLiteral("生肖年份"),
                                       QStringLiteral("来源")},
                                      this)),
      sourceModel_(new TextTableModel({QStringLiteral("来源"), QStringLiteral("挑码期数"), QStringLiteral("已开奖"),
                                       QStringLiteral("特码存活"), QStringLiteral("存活率"), QStringLiteral("随机基准")},
                                      this)) {
  setObjectName("A回测");
  // One thread: tasks run one after another in the order they were asked for, so a save's ledger
  // write and a run's ledger read never overlap.
  pool_.setMaxThreadCount(1);
  // An update or an import on the records page: the next range chosen reads
  // the history again instead of judging the lines read before.
  connect(&store_, &RecordStore::changed, this, [this] { lines_.reset(); });

  planLabel_ = new QLabel(this);
  planLabel_->setObjectName("A标签_回测条件");
  auto* copy = new QPushButton(QStringLiteral("复制回测结果"), this);
  copy->setObjectName("A按钮_复制回测结果");
  connect(copy, &QPushButton::clicked, this, &BacktestPage::copyReport);
  auto* back = new QPushButton(QStringLiteral("返回挑码"), this);
  back->setObjectName("A按钮_返回挑码");
  connect(back, &QPushButton::clicked, this, &BacktestPage::backRequested);
  auto* top = new QHBoxLayout;
  top->addWidget(planLabel_, 1);
  top->addWidget(copy);
  top->addWidget(back);

  // The back-test tab: the range, the summary, the draws beside the chart
  // and the parts.
  auto* judged = new QWidget;
  ranges_ = new QButtonGroup(this);
  auto* rangeRow = new QHBoxLayout;
  rangeRow->addWidget(new QLabel(QStringLiteral("回测范围："), judged));
  // Each button's id is its range, so checkedId gives the number of draws directly, 0 for all.
  for (int last : kRanges) {
    auto* button = new QRadioButton(toQString(rangeCaption(std::size_t(last))), judged);
    button->setObjectName(QStringLiteral("A单选框_") + button->text());
    ranges_->addButton(button, last);
    rangeRow->addWidget(button);
  }
  // button(100) needs 100 to stay one of kRanges. The group is exclusive, so from here on one id
  // is always checked.
  ranges_->button(100)->setChecked(true);
  rangeRow->addStretch();
  // A range change reuses lines_ when it holds lines and skips reading the file. lines_ is null
  // before the first run and after a store change, and then the task reads the file.
  connect(ranges_, &QButtonGroup::idClicked, this, [this] { run({lines_, plan_, range()}); });

  summary_ = new QLabel(judged);
  summary_->setObjectName("A标签_回测结果");
  summary_->setWordWrap(true);
  summary_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
  auto* baselineNote = new QLabel(
      QStringLiteral("95%区间是按这些期数估出的存活率本身的误差范围，不是随机基准的范围。"
                     "随机基准＝各期剩余码数÷49的平均，即随手留下同样多的号码时特码存活的机会；"
                     "“明显”指随手留码偏离基准到这一步的机会（精确计算，好坏两头合计）不超过5%。"
                     "往期的开奖不改变下一期的机会，仅供娱乐研究。"),
      judged);
  baselineNote->setWordWrap(true);
  baselineNote->setStyleSheet(QStringLiteral("QLabel { color: #606060; }"));

  draws_ = makeTable("A表格_回测逐期", drawModel_);
  // Every text whole; the widths are measured on the first thousand rows.
  draws_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The draws table is given a fixed width in showRun; the chart and parts beside it take the rest
  // through stretch 1.
  chart_ = new HitRateChart(judged);
  chart_->setObjectName("A图表_回测命中率");
  QTableView* parts = makeTable("A表格_回测条件", partModel_);
  auto* right = new QVBoxLayout;
  right->addWidget(chart_, 3);
  right->addWidget(parts, 2);
  auto* figures = new QHBoxLayout;
  figures->addWidget(draws_);
  figures->addLayout(right, 1);
  auto* judgedLayout = new QVBoxLayout(judged);
  judgedLayout->setContentsMargins(6, 6, 6, 6);
  judgedLayout->addLayout(rangeRow);
  judgedLayout->addWidget(summary_);
  judgedLayout->addWidget(baselineNote);
  judgedLayout->addLayout(figures, 1);

  auto* ledger = new QWidget;
  ledgerSummary_ = new QLabel(ledger);
  ledgerSummary_->setObjectName("A标签_挑码记录结果");
  ledgerSummary_->setWordWrap(true);
  ledgerSummary_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
  auto* ledgerNote = new QLabel(
      QStringLiteral("首页的“保存本期”把条件在下一期所属生肖年留下的号码，连同条件和生肖年份，记为下一期的挑码；"
                     "该期开奖记录更新或导入后，按记下的号码标出中或未中。"),
      ledger);
  ledgerNote->setWordWrap(true);
  ledgerNote->setStyleSheet(QStringLiteral("QLabel { color: #606060; }"));
  // Whose pick 保存本期 keeps: the player's own, a formula's or a tipster's;
  // the name stays for the next saves.
  auto* sourceRow = new QHBoxLayout;
  sourceRow->addWidget(new QLabel(QStringLiteral("保存本期时记为："), ledger));
  source_ = new QComboBox(ledger);
  source_->setObjectName("A下拉框_挑码来源");
  // Editable, so any name can be typed. The first item is the player's own source, and showLedger
  // adds every source already in the ledger.
  source_->setEditable(true);
  source_->setMinimumContentsLength(16);
  source_->addItem(toQString(kOwnSource));
  source_->lineEdit()->setPlaceholderText(QStringLiteral("自己、公式或推荐人的名字"));
  sourceRow->addWidget(source_);
  sourceRow->addWidget(new QLabel(QStringLiteral("（跟着论坛或别人杀码时填上他的名字，看他比随机好多少）"), ledger), 1);
  auto* ledgerLayout = new QVBoxLayout(ledger);
  ledgerLayout->setContentsMargins(6, 6, 6, 6);
  ledgerLayout->addWidget(ledgerSummary_);
  ledgerLayout->addWidget(ledgerNote);
  ledgerLayout->addLayout(sourceRow);
  QTableView* sources = makeTable("A表格_挑码来源", sourceModel_);
  sources->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  sources->setMaximumHeight(120);
  ledgerLayout->addWidget(sources);
  QTableView* ledgerTable = makeTable("A表格_挑码记录", ledgerModel_);
  // The Numbers take what the other columns leave, on as many lines as a
  // long pick needs.
  ledgerTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Column 3 is 剩余号码.
  ledgerTable->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  ledgerTable->setWordWrap(true);
  ledgerTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ledgerLayout->addWidget(ledgerTable, 1);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("A分页_回测");
  // No pane of the toolkit's grey: the tabs stand on the page's paper, as
  // every other page does, in every look.
  tabs_->setDocumentMode(true);
  tabs_->addTab(judged, QStringLiteral("回测"));
  tabs_->addTab(ledger, QStringLiteral("挑码记录"));
  // The formulas read the history as it stands, as each back-test does.
  // The tabs' work may still run while the page is taken down: it holds the
  // history service itself, not the page's reference to it.
  const FormulaTab::ReadHistory readHistory = [history = history_] {
    return std::make_shared<const RecordLines>(history->store().read().lines);
  };
  formulas_ = new FormulaTab(readHistory, FormulaListFile(dir), this);
  formulas_->setObjectName("A公式");
  tabs_->addTab(formulas_, QStringLiteral("公式"));
  connect(formulas_, &FormulaTab::killApplied, this, &BacktestPage::formulaKillApplied);
  ranking_ = new FormulaRankingTab(readHistory, this);
  ranking_->setObjectName("A公式排行");
  tabs_->addTab(ranking_, QStringLiteral("公式排行"));
  // A formula picked in the ranking goes into the formula tab, which comes to the front and judges
  // it at once.
  connect(ranking_, &FormulaRankingTab::formulaChosen, this, [this](const QString& formula) {
    formulas_->setFormula(formula);
    tabs_->setCurrentWidget(formulas_);
    formulas_->judge();
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->addLayout(top);
  layout->addWidget(tabs_, 1);

  note_ = new StatusNote(this, "A标签_回测提示", "A时钟_回测提示", {140, 230, 510, 44});
  note_->label()->setAlignment(Qt::AlignCenter);
  note_->label()->setWordWrap(true);
  note_->label()->setStyleSheet(
      "QLabel { color: #c00000; font-weight: bold; background: #fffbe6; border: 1px solid #d8b040; }");
}

// Every table stretches its columns by default; callers switch to ResizeToContents where texts
// must stay whole.
QTableView* BacktestPage::makeTable(const char* name, QAbstractItemModel* model) {
  QTableView* table = readOnlyTable(name, model, this);
  table->verticalHeader()->setDefaultSectionSize(kRowHeight);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  return table;
}

// The one checked button's id, a value of kRanges.
std::size_t BacktestPage::range() const { return std::size_t(ranges_->checkedId()); }

// Null lines: an explicit judge always reads the file afresh, unlike a range change.
void BacktestPage::judge(KillPlan plan) {
  setPlan(std::move(plan));
  tabs_->setCurrentIndex(0);
  run({nullptr, plan_, range()});
}

// Index 1 is the 挑码记录 tab; the pick is offered only after the run is judged.
void BacktestPage::savePick(KillPlan plan, int boardYear, QDate today) {
  setPlan(std::move(plan));
  tabs_->setCurrentIndex(1);
  run({nullptr, plan_, range(), PickToSave{boardYear, today}});
}

// plan_ is what a later range change judges again.
void BacktestPage::setPlan(KillPlan plan) {
  plan_ = std::move(plan);
  planLabel_->setText(QStringLiteral("回测条件：") + toQString(planText(plan_)) +
                      QStringLiteral("（生肖按各期开奖日期所在的生肖年）"));
}

void BacktestPage::run(Task task) {
  note_->showFor(QStringLiteral("正在回测，请稍候..."), kLongMs);
  // Every request takes a new number. The continuation compares its own number with the current
  // one, so a result overtaken by a later request is never shown.
  const int generation = ++generation_;
  QtConcurrent::run(&pool_,
                    [store = &store_, ledgerFile = &ledgerFile_, task = std::move(task)] {
                      Outcome outcome;
                      auto run = std::make_shared<BacktestRun>();
                      // Lines handed in are judged as they are. Otherwise the store is read, and
                      // its problem is kept for the summary.
                      if (task.lines) {
                        run->lines = task.lines;
                      } else {
                        RecordRead read = store->read();
                        outcome.historyProblem = read.problem;
                        run->lines = std::make_shared<const RecordLines>(std::move(read.lines));
                      }
                      run->result = backtest(*run->lines, task.plan, task.last);
                      run->plan = task.plan;
                      run->last = task.last;
                      outcome.pick = task.pick;
                      // The next draw is looked for only when a pick is to be saved; a history
                      // with no draw leaves it empty.
                      if (task.pick) outcome.next = nextDraw(*run->lines);
                      // The ledger is marked against the same lines that were just judged, so both
                      // tabs agree on which draws are opened.
                      outcome.ledger = ledgerFile->loadMarked(*run->lines);
                      outcome.run = std::move(run);
                      return outcome;
                    })
      .then(this, [this, generation](Outcome outcome) {
        if (generation == generation_) show(outcome);
        // A later run does not drop the pick the player asked to save.
        if (outcome.pick) offerPick(outcome);
      });
}

void BacktestPage::show(const Outcome& outcome) {
  note_->label()->hide();
  // The lines just judged become the cache that range changes reuse.
  lines_ = outcome.run->lines;
  showRun(outcome.run);
  // Set after showRun, so a read problem replaces the summary line showRun wrote.
  if (outcome.historyProblem != FileRead::Problem::None) summary_->setText(unreadableMessage(outcome.historyProblem));
  showLedger(outcome.ledger);
}

void BacktestPage::showRun(std::shared_ptr<const BacktestRun> run) {
  run_ = run;
  const Backtest& result = run->result;
  // An empty history shows the no-history message in red in place of a summary.
  summary_->setText(run->lines->empty() ? kNoHistory : toQString(summaryLine(result.summary)));
  summary_->setStyleSheet(run->lines->empty() ? QStringLiteral("QLabel { color: #c00000; font-weight: bold; }")
                                              : QStringLiteral("QLabel { font-weight: bold; }"));
  partModel_->setRows(partRows(result));
  chart_->setOutcomes(outcomesOf(result.draws));
  // The model gets the run last, after partRows and outcomesOf have read it through the local
  // reference.
  drawModel_->setRun(std::move(run));
  // As wide as its columns, so that the chart and the parts get the rest.
  draws_->setFixedWidth(draws_->horizontalHeader()->length() + draws_->verticalScrollBar()->sizeHint().width() +
                        2 * draws_->frameWidth());
  // Rows run oldest first, so the newest draw is at the bottom.
  draws_->scrollToBottom();
}

void BacktestPage::showLedger(const PickLedgerFile::Loaded& ledger) {
  ledgerModel_->setRows(ledgerRows(ledger.entries));
  sourceModel_->setRows(sourceRows(ledger.entries));
  // Every source kept so far can be chosen again.
  for (const SourceTally& tally : tallyBySource(ledger.entries))
    if (source_->findText(toQString(tally.source)) < 0) source_->addItem(toQString(tally.source));
  ledgerSummary_->setText(ledgerSummaryText(ledger));
}

void BacktestPage::offerPick(const Outcome& outcome) {
  // Checks run in order: a next draw exists, the ledger is writable, the history is fresh enough,
  // and any pick already kept may be replaced.
  if (!outcome.next) {
    note_->showFor(QStringLiteral("还没有开奖记录，无法确定下一期！@_@ 请先到“开奖记录”页更新数据或导入。"), kStatusNoteMs);
    return;
  }
  if (!outcome.ledger.writable) {
    note_->showFor(kRefused, kStatusNoteMs);
    return;
  }
  const NextDraw& next = *outcome.next;
  // Days from the newest draw to today: a newest draw 14 days back gives 14, above 10, so the
  // player is asked. An invalid date makes QDate::daysTo return 0, and no question is asked.
  const qint64 age = dateOf(next.newestDrawDate).daysTo(outcome.pick->today);
  if (age > kOutOfDateDays) {
    // Yes, Open and Save are relabelled as update, import and save anyway. Cancel, or closing the
    // box, keeps nothing.
    switch (question_(this, outOfDateQuestion(next, age),
                      QMessageBox::Yes | QMessageBox::Open | QMessageBox::Save | QMessageBox::Cancel,
                      {{QMessageBox::Yes, QStringLiteral("更新数据")},
                       {QMessageBox::Open, QStringLiteral("导入")},
                       {QMessageBox::Save, QStringLiteral("仍然保存")}})) {
      case QMessageBox::Yes: emit historyUpdateAsked(); return;
      case QMessageBox::Open: emit historyImportAsked(); return;
      case QMessageBox::Save: break;
      default: note_->showFor(QStringLiteral("没有保存本期的挑码。"), kStatusNoteMs); return;
    }
  }
  // pickFor finds the entry already kept for that issue, if any; only an answer of Yes goes on to
  // replace it.
  if (const LedgerEntry* kept = pickFor(outcome.ledger.entries, next.yearIssue);
      kept && question_(this, replaceQuestion(*kept), QMessageBox::Yes | QMessageBox::No, {}) != QMessageBox::Yes) {
    note_->showFor(QStringLiteral("没有保存，第%1期仍是原来的挑码。").arg(toQString(next.yearIssue)), kStatusNoteMs);
    return;
  }
  // The pick is built from the plan of the run just judged, not from plan_, which a later request
  // may have changed.
  LedgerEntry pick = pickOf(outcome.run->plan, next);
  pick.source = pickSource().toStdString();
  // The lines go along so that the write and the reload are marked against the same draws the pick
  // came from.
  writePick(std::move(pick), outcome.pick->boardYear, outcome.run->lines);
}

QString BacktestPage::pickSource() const {
  // simplified trims and collapses whitespace, so a name typed with stray spaces matches earlier
  // saves. A blank entry becomes the player's own source.
  const QString typed = source_->currentText().simplified();
  return typed.isEmpty() ? toQString(kOwnSource) : typed;
}

void BacktestPage::setPickSource(const QString& source) { source_->setCurrentText(source); }

void BacktestPage::writePick(LedgerEntry pick, int boardYear, std::shared_ptr<const RecordLines> lines) {
  struct Written {
    PickLedgerFile::Saved saved;
    PickLedgerFile::Loaded ledger;
  };
  // No generation check here: every save's result is shown. The ledger is reloaded whatever the
  // write gave, so the table shows the file as it stands.
  QtConcurrent::run(&pool_,
                    [ledgerFile = &ledgerFile_, pick, lines] {
                      const PickLedgerFile::Saved saved = ledgerFile->record(pick, *lines);
                      return Written{saved, ledgerFile->loadMarked(*lines)};
                    })
      .then(this, [this, pick, boardYear](Written written) {
        showLedger(written.ledger);
        note_->showFor(savedMessage(written.saved, pick, boardYear), kStatusNoteMs);
      });
}

void BacktestPage::copyReport() {
  // Nothing is copied before a run has been shown.
  if (!run_) return;
  // The report carries the window's title and the local time, besides the shown run's result, plan
  // and range.
  const QString report = toQString(backtestReport(run_->result, run_->plan, run_->last,
                                                  window()->windowTitle().toStdString(), localNow()));
  QGuiApplication::clipboard()->setText(report);
  emit reportCopied(report);
}

}  // namespace zanpo::app
