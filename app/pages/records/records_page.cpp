/*
 * Runs the records page. Two grids over RecordGridModels and a trend chart share one spot, and
 * showQueryGrid and showChart decide which of them is in front. Reading the history, queries,
 * updates, restores, retold takes and exports run on the page's pool, and their continuations run
 * back on this widget. Generation counters drop a read or query whose answer comes after a newer
 * one was started. The update, restore and import buttons are disabled together from the start of
 * any write of the history until its last step reports back, so only one write runs at a time.
 * lines_ is the latest history read, and queries and the chart use it even when the record grid
 * still shows the older lines.
 */
#include "app/pages/records/records_page.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QtConcurrent>
#include <algorithm>
#include <numeric>
#include <vector>

#include "app/colour_value.h"
#include "app/pages/records/history_texts.h"
#include "app/pages/records/import_dialog.h"
#include "app/pages/records/record_export.h"
#include "app/pages/records/record_grid_model.h"
#include "app/pages/records/trend_chart_view.h"
#include "app/text/record_texts.h"
#include "app/widgets/ball_cell_delegate.h"
#include "app/widgets/pictures.h"
#include "app/widgets/placed.h"
#include "app/widgets/read_only_table.h"
#include "app/widgets/status_note.h"
#include "core/records/draw_record.h"
#include "core/records/record_import.h"
#include "core/records/record_query.h"

namespace zanpo::app {
namespace {


// How long a message stays on the note: short for results, long for work that is still running.
constexpr int kShortMs = 5000;
constexpr int kLongMs = 10000;
// Range of the font-size box in pixels. A saved size is clamped into it.
constexpr int kSmallestFont = 8;
constexpr int kLargestFont = 30;

// Both grids and the chart are placed here and only shown or hidden, so switching views never
// moves anything.
constexpr QRect kGridPlace(5, 5, 780, 366);

QString fixed(const char* utf8) { return QString::fromUtf8(utf8); }

QGroupBox* group(const char* name, const QString& caption, const QRect& place, QWidget* parent) {
  return placed<QGroupBox>(name, place, parent, caption);
}

// The question after an update that kept this machine's version of draws
// the server tells otherwise: the first few, both versions.
QString retoldQuestion(const std::vector<DrawRetold>& retold) {
  // With 7 retold draws, 5 lines are listed, then "……", and the question states the total of 7.
  constexpr std::size_t kShown = 5;
  QStringList lines;
  for (std::size_t i = 0; i < std::min(kShown, retold.size()); ++i)
    lines << fixed(record_messages::kRetoldLine)
                 .arg(QString::fromStdString(retold[i].id), QString::fromStdString(drawText(retold[i].localLine)),
                      QString::fromStdString(drawText(retold[i].fetchedLine)));
  if (retold.size() > kShown) lines << QStringLiteral("……");
  return fixed(record_messages::kRetoldQuestion).arg(retold.size()).arg(lines.join(QLatin1Char('\n')));
}

// The final message of an update that changed nothing.
QString messageOf(const UpdateOutcome& outcome) {
  using Result = UpdateOutcome::Result;
  switch (outcome.result) {
    case Result::Offline: return fixed(record_messages::kOffline);
    case Result::WriteFailed: return fixed(record_messages::kWriteFailed);
    case Result::LocalUnreadable: return unreadableMessage(outcome.problem);
    case Result::ReadOnly: return fixed(record_messages::kReadOnly);
    case Result::Busy: return fixed(record_messages::kBusy);
    // Fault kinds other than these two fall through to the general fetch-failure message, as
    // Refused and Replaced do.
    case Result::NotAHistory:
      if (outcome.fault.kind == HistoryFault::Kind::NotARecordLine)
        return fixed(record_messages::kNotARecordLine).arg(outcome.fault.line);
      if (outcome.fault.kind == HistoryFault::Kind::DatedAhead)
        return fixed(record_messages::kDatedAhead).arg(outcome.fault.line).arg(QString::fromStdString(outcome.fault.drawDate));
      break;
    case Result::Refused:
    case Result::Replaced: break;
  }
  return fixed(record_messages::kFetchFailed);
}

// Why 恢复 cannot trade the files, when it cannot: a file that cannot be
// read is named rather than asked about.
QString restoreRefusal(const RecordStore::RestoreSides& sides) {
  using Outcome = FileRead::Outcome;
  // The backup is checked before the current file, so a missing backup is named even when the
  // current file is also unreadable. An empty result means the trade may be asked about.
  if (sides.backup.outcome == Outcome::Missing) return fixed(record_messages::kNoBackup);
  if (sides.backup.outcome == Outcome::Unreadable) return backupUnreadableMessage(sides.backup.problem);
  if (sides.current.outcome == Outcome::Unreadable) return unreadableMessage(sides.current.problem);
  return {};
}

// How many draws a query found; with the next issues, also how many rows
// the grid holds.
QString queryMessage(std::size_t hits, int rows) {
  // With 3 hits and 4 rows, the message ends "共 3 期（连同下期 4 行）". With 3 hits and 3 rows, the
  // bracket is left off.
  if (hits == 0) return QStringLiteral("没有找到符合条件的记录。");
  const QString found = QStringLiteral("查询数据成功！^_^ 共 %1 期").arg(hits);
  return std::size_t(rows) == hits ? found : found + QStringLiteral("（连同下期 %1 行）").arg(rows);
}

// Whether an update brought news, judged as the grid shows it: sized for the
// new lines first, the grid's last row is a new empty one when the file grew,
// else the row that was last before; news is when that row's year/issue is
// not the last line's.
bool hasNews(const RecordLines* shown, const RecordLines& fetched) {
  // With 100 lines shown and 101 fetched, lastRow is empty, so any last line with a year/issue
  // counts as news. With 100 and 100, the two last year/issues are compared. With nothing shown
  // and nothing fetched, both are empty, so there is no news.
  const std::size_t shownRows = shown ? shown->size() : 0;
  const std::string_view lastRow = fetched.size() > shownRows || shownRows == 0
                                       ? std::string_view()
                                       : DrawRecord((*shown)[shownRows - 1]).yearIssue();
  const std::string_view lastLine = fetched.empty() ? std::string_view() : DrawRecord(fetched.back()).yearIssue();
  return lastRow != lastLine;
}

// A grid's font for its cells and headers: the one the model gives them when
// a size is set, else the grid's own.
QFont shownFont(const QTableView* grid) {
  // Section 0 is asked for as a sample; the models return one font for every header and cell, and
  // only when a size is set.
  const QVariant font = grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole);
  return font.isValid() ? font.value<QFont>() : grid->font();
}

// Around a text in a cell or a header: the style's margins and a little air.
constexpr int kTextRoom = 14;
// The newest rows, which the grid opens on, stand for the rest when the
// columns are measured.
constexpr int kMeasuredRows = 1000;

// Each column its own width, or what its header and its cells' text need in
// the grid's font where that is more, the ball column room for the ball; the
// last column gives way, down to what it needs, so that the columns fit
// beside the vertical scroll bar when they can. Rows are as high as the font
// and the ball need.
void fitToFont(QTableView* grid) {
  const QFontMetrics metrics(shownFont(grid));
  // Rows are at least the ball plus 4 pixels high, so a small font never clips the ball.
  grid->verticalHeader()->setDefaultSectionSize(std::max(kBallSize + 4, metrics.height() + 8));
  grid->horizontalHeader()->setMinimumHeight(metrics.height() + 8);
  const QAbstractItemModel* model = grid->model();
  const std::size_t columns = std::size_t(model->columnCount());
  if (columns == 0) return;
  const auto widthOf = [&](const QVariant& text) { return metrics.horizontalAdvance(text.toString()); };
  std::vector<int> needs;
  for (std::size_t c = 0; c < columns; ++c) needs.push_back(widthOf(model->headerData(int(c), Qt::Horizontal)));
  const int rows = model->rowCount();
  // Only the last kMeasuredRows rows are scanned, so a wider text in an older row may be cut off.
  for (int r = std::max(0, rows - kMeasuredRows); r < rows; ++r)
    for (std::size_t c = 0; c < columns; ++c) needs[c] = std::max(needs[c], widthOf(model->index(r, int(c)).data()));
  needs[kSpecialPictureColumn] = std::max(needs[kSpecialPictureColumn], kBallSize);
  std::vector<int> widths;
  for (std::size_t c = 0; c < columns; ++c) {
    needs[c] += kTextRoom;
    widths.push_back(std::max(kRecordColumns[c].width, needs[c]));
  }
  // The room beside the scroll bar. Example: room 760, other columns 700, last column 90 wide but
  // needing 50. Then 790 > 760 and 750 <= 760, so the last column is set to 60. If it needed 70,
  // the columns would keep their widths and scroll.
  const int room = grid->width() - 2 * grid->frameWidth() - grid->verticalScrollBar()->sizeHint().width();
  const int others = std::accumulate(widths.begin(), widths.end() - 1, 0);
  if (others + widths.back() > room && others + needs.back() <= room) widths.back() = room - others;
  for (std::size_t c = 0; c < columns; ++c) grid->setColumnWidth(int(c), widths[c]);
}

void showNewest(QTableView* grid) {
  const int rows = grid->model()->rowCount();
  if (rows == 0) return;
  // Current but not selected, so the newest row keeps its colours.
  grid->selectionModel()->setCurrentIndex(grid->model()->index(rows - 1, 0), QItemSelectionModel::NoUpdate);
  grid->scrollToBottom();
}

}  // namespace

RecordsPage::RecordsPage(const ProgramDir& dir, std::shared_ptr<HistoryService> history, Question question,
                         QWidget* parent)
    : QWidget(parent),
      settings_(dir),
      question_(std::move(question)),
      history_(std::move(history)),
      store_(history_->store()),
      recordModel_(new RecordGridModel(RecordGrid::Main, this)),
      queryModel_(new RecordGridModel(RecordGrid::Query, this)) {
  // buildChartButtons must run before showQueryGrid, which uses chart_ and chartButton_. note_
  // does not exist yet, which is why showQueryGrid checks it before raising it.
  queryGrid_ = makeGrid("G高级表格_查询", queryModel_);
  recordGrid_ = makeGrid("G高级表格", recordModel_);
  chart_ = new TrendChartView(&pool_, this);
  chart_->setGeometry(kGridPlace);
  buildChartButtons();
  showQueryGrid(false);
  buildQueryGroup();
  buildUpdateGroup();
  buildFontGroup();

  note_ = new StatusNote(this, "G标签_开奖记录提示", "G时钟1", {kGridPlace.center().x() - 260, 180, 520, 44});
  note_->label()->setAlignment(Qt::AlignCenter);
  // Two lines for the messages that say where else the draws may come from,
  // and for the longer refusals.
  note_->label()->setWordWrap(true);
  note_->label()->setStyleSheet(
      "QLabel { color: #c00000; font-weight: bold; background: #fffbe6; border: 1px solid #d8b040; }");

  connect(&store_, &RecordStore::checking, this, [this] { showMessage(fixed(record_messages::kChecking), kLongMs); });
  connect(&store_, &RecordStore::updated, this, &RecordsPage::finishUpdate);
  // Starts with the brief columns. The saved colour and size are then applied to both grids.
  setDetailed(false);
  applyRecordFont();
}

QTableView* RecordsPage::makeGrid(const char* name, RecordGridModel* model) {
  QTableView* grid = readOnlyTable(name, model, this);
  grid->setGeometry(kGridPlace);
  grid->setItemDelegateForColumn(kSpecialPictureColumn,
                                 new BallCellDelegate(RecordGridModel::kSpecialNumberRole, grid));
  // A reset gives the header its default widths back.
  connect(model, &QAbstractItemModel::modelReset, grid, [grid] { fitToFont(grid); });
  return grid;
}

void RecordsPage::buildQueryGroup() {
  QGroupBox* box = group("G分组框1", QStringLiteral("查询数据（平码、特码、期数、日期、年份）"), {5, 412, 380, 126}, this);
  auto* prompt = new QLabel(QStringLiteral("请输入数据："), box);
  prompt->setObjectName("G标签1");
  prompt->setGeometry(12, 30, 84, 26);
  // Enter in the box and the 查询 button both start a query. 取消查询 only brings the record grid back
  // to the front.
  queryText_ = new QLineEdit(QStringLiteral("0118"), box);
  queryText_->setObjectName("G编辑框_数据");
  queryText_->setGeometry(96, 30, 140, 26);
  connect(queryText_, &QLineEdit::returnPressed, this, &RecordsPage::runQuery);
  connect(namedButton("G按钮_查询", QStringLiteral("查  询"), {246, 28, 120, 30}, box), &QPushButton::clicked, this,
          &RecordsPage::runQuery);
  nextIssue_ = new QCheckBox(QStringLiteral("同时显示下一期开奖记录"), box);
  nextIssue_->setObjectName("G选择框_同时显示下一期开奖记录");
  nextIssue_->setGeometry(12, 76, 220, 24);
  connect(namedButton("G按钮_取消查询", QStringLiteral("取消查询"), {246, 72, 120, 30}, box), &QPushButton::clicked,
          this, [this] { showQueryGrid(false); });
}

void RecordsPage::buildChartButtons() {
  chartButton_ = namedButton("G按钮_走势图表", QStringLiteral("走势图表"), {481, 376, 96, 30}, this);
  // Pressed in while the chart is in front.
  chartButton_->setCheckable(true);
  // The chart's visibility decides the direction, so the button toggles between the chart and the
  // grid shown before it.
  connect(chartButton_, &QPushButton::clicked, this, [this] { showChart(chart_->isHidden()); });
  import_ = new ImportDialog(store_, &pool_, this);
  importButton_ = namedButton("G按钮_导入", QStringLiteral("导入"), {585, 376, 96, 30}, this);
  connect(importButton_, &QPushButton::clicked, this, &RecordsPage::startImport);
  // A successful import shows the new lines at once and leaves the buttons to be enabled when the
  // dialog finishes.
  connect(import_, &ImportDialog::imported, this,
          [this](std::shared_ptr<const RecordLines> lines, int added, int replaced) {
            showLines(std::move(lines));
            showMessage(QStringLiteral("导入成功！新增 %1 期，覆盖 %2 期！^_^").arg(added).arg(replaced), kShortMs);
          });
  connect(import_, &ImportDialog::importFailed, this, [this](RecordChange why) {
    switch (why) {
      case RecordChange::WouldLoseDraws:
        showMessage(QStringLiteral("导入失败！@_@ 备份里有现有记录没有的期数，覆盖的号码将无处保留；请不勾选覆盖再导入。"),
                    kShortMs);
        break;
      case RecordChange::ReadOnly: showMessage(QStringLiteral("导入失败！@_@ ") + fixed(record_messages::kReadOnly), kShortMs); break;
      case RecordChange::Busy: showMessage(QStringLiteral("导入失败！@_@ ") + fixed(record_messages::kBusy), kShortMs); break;
      case RecordChange::Made:
      case RecordChange::Failed:
        showMessage(QStringLiteral("导入失败！@_@ 开奖记录未能写入，请重新导入！"), kShortMs);
        break;
    }
  });
  // The dialog writes the history: nothing else may start to meanwhile.
  connect(import_, &QDialog::finished, this, [this] { setUpdateButtonsEnabled(true); });
  export_ = new RecordExport(recordModel_, queryModel_, chart_, &pool_, this);
  connect(namedButton("G按钮_导出", QStringLiteral("导出"), {689, 376, 96, 30}, this), &QPushButton::clicked, this, [this] {
    // The view in front decides the export: the chart first, then the query grid, else the record
    // grid.
    export_->exportShown(!chart_->isHidden()       ? RecordExport::Shown::Chart
                         : !queryGrid_->isHidden() ? RecordExport::Shown::Query
                                                   : RecordExport::Shown::Records);
  });
  connect(export_, &RecordExport::writing, this,
          [this] { showMessage(QStringLiteral("正在导出，请稍候..."), kLongMs); });
  connect(export_, &RecordExport::refused, this, [this](const QStringList& suffixes) {
    showMessage(QStringLiteral("导出失败！@_@ 只能导出为 .%1 文件，请重新导出！").arg(suffixes.join(QStringLiteral(" 或 ."))),
                kShortMs);
  });
  connect(export_, &RecordExport::finished, this, [this](bool written, const QString& path) {
    // Only the file name is shown, not the folder.
    showMessage(written ? QStringLiteral("导出成功！^_^ 已保存为 %1").arg(QFileInfo(path).fileName())
                        : QStringLiteral("导出失败！@_@ 文件未能写入，请换个位置重新导出！"),
                kShortMs);
  });
}

void RecordsPage::buildUpdateGroup() {
  QGroupBox* box = group("G分组框2", QStringLiteral("更新开奖记录"), {392, 412, 140, 126}, this);
  updateButton_ = namedButton("G按钮_更新数据", QStringLiteral("更新数据"), {15, 28, 110, 30}, box);
  connect(updateButton_, &QPushButton::clicked, this, &RecordsPage::update);
  restoreButton_ = namedButton("G按钮_恢复", QStringLiteral("恢复"), {15, 72, 110, 30}, box);
  connect(restoreButton_, &QPushButton::clicked, this, &RecordsPage::restore);
}

void RecordsPage::buildFontGroup() {
  QGroupBox* box = group("G分组框3", QStringLiteral("设置开奖记录字体颜色、大小"), {539, 412, 246, 126}, this);
  colourDialog_ = new QColorDialog(this);
  colourDialog_->setObjectName("G颜色对话框");
  colourButton_ = namedButton("G颜色选择器", QString(), {15, 30, 100, 26}, box);
  connect(colourButton_, &QPushButton::clicked, this, [this] {
    colourDialog_->setCurrentColor(colour_);
    colourDialog_->open();
  });
  connect(colourDialog_, &QColorDialog::colorSelected, this, &RecordsPage::setGridColour);

  fontSize_ = new QSpinBox(box);
  fontSize_->setObjectName("G编辑框_字体大小");
  fontSize_->setGeometry(130, 30, 100, 26);
  fontSize_->setRange(kSmallestFont, kLargestFont);
  // Wrapping lets the box step from 30 straight to 8. Each change applies to the grids at once,
  // but it is kept only after 保存.
  fontSize_->setWrapping(true);
  connect(fontSize_, &QSpinBox::valueChanged, this, &RecordsPage::setGridFontSize);
  connect(namedButton("G按钮_保存", QStringLiteral("保存"), {15, 74, 215, 30}, box), &QPushButton::clicked, this,
          &RecordsPage::saveRecordFont);
}

void RecordsPage::showMessage(const QString& text, int periodMs) { note_->showFor(text, periodMs); }

void RecordsPage::setDetailed(bool detailed) {
  const int columns = detailed ? kRecordColumnCount : kBriefColumnCount;
  recordModel_->setColumns(columns);
  queryModel_->setColumns(columns);
}

void RecordsPage::open() {
  if (!store_.exists()) {
    showMessage(QStringLiteral("错误！找不到开奖记录，请更新数据，\n或点“导入”读入自己的开奖记录（CSV 或粘贴）。"), kShortMs);
    return;
  }
  // Nothing is read again while the grid already has rows or a read is still running.
  if (recordModel_->rowCount() > 0 || reading_) return;
  // The file is read, not imported: 导入 is the player's own tables.
  showMessage(QStringLiteral("正在读取开奖记录，请稍候..."), kShortMs);
  loadRecords([this](const HistoryExtent& extent) {
    showMessage(QStringLiteral("读取开奖记录成功！^_^ 共 %1").arg(extentText(extent)), kShortMs);
  });
}

void RecordsPage::readRecords(ReadThen then) {
  reading_ = true;
  // A read started later raises the generation. An earlier read that answers afterwards is
  // dropped, and reading_ stays set until the latest one arrives.
  const int generation = ++readGeneration_;
  struct Read {
    RecordRead file;
    HistoryExtent extent;
  };
  QtConcurrent::run(&pool_,
                    [store = &store_] {
                      // Both the file and its extent are worked out on the pool, and the
                      // continuation only takes the shared result.
                      auto read = std::make_shared<Read>(Read{store->read(), {}});
                      read->extent = historyExtent(read->file.lines);
                      return read;
                    })
      .then(this, [this, generation, then = std::move(then)](std::shared_ptr<Read> read) {
        if (generation != readGeneration_) return;
        reading_ = false;
        // On an unreadable file, `then` is not called, so the caller's follow-up message and its
        // enabling of the buttons never happen. That is why the buttons are enabled here.
        if (read->file.unreadable()) {
          // The grid keeps what it shows; an update may still bring a good file.
          endFill();
          showMessage(unreadableMessage(read->file.problem), kShortMs);
          setUpdateButtonsEnabled(true);
          return;
        }
        then(std::make_shared<const RecordLines>(std::move(read->file.lines)), read->extent);
      });
}

void RecordsPage::loadRecords(std::function<void(const HistoryExtent&)> then) {
  beginFill();
  // beginFill comes before the read, so the window is minimised while the file is read and filled,
  // and showLines restores it.
  readRecords([this, then = std::move(then)](std::shared_ptr<const RecordLines> lines, const HistoryExtent& extent) {
    showLines(std::move(lines));
    then(extent);
  });
}

// Shows the lines in the record grid; the saved font follows. The caller
// says what brought them.
void RecordsPage::showLines(std::shared_ptr<const RecordLines> lines) {
  lines_ = lines;
  // A hidden chart is not updated here; showChart gives it lines_ when it is brought to the front.
  if (!chart_->isHidden()) chart_->setLines(lines_);
  recordModel_->setLines(std::move(lines));
  endFill();
  // A model reset drops the style, so the saved font and colour are applied again, and the grids
  // scroll to the newest row.
  applyRecordFont();
}

// A first fill runs with the window minimised, which comes back centred.
void RecordsPage::beginFill() {
  QWidget* w = window();
  // The window is minimised only for a first fill, when the grid is empty and the window is shown
  // and not already minimised.
  minimisedForFill_ = recordModel_->rowCount() == 0 && w->isVisible() && !w->isMinimized();
  if (minimisedForFill_) w->showMinimized();
}

void RecordsPage::endFill() {
  QWidget* w = window();
  // A window that was minimised for any reason is shown again, so a finished fill always brings it
  // back.
  if (minimisedForFill_ || w->isMinimized()) w->showNormal();
  minimisedForFill_ = false;
  if (!w->isWindow() || !w->isVisible()) return;
  // Moves the window so that its middle sits in the middle of the screen's available area.
  if (QScreen* screen = w->screen()) w->move(screen->availableGeometry().center() - w->rect().center());
}

// Every button that starts a write of the history, so that one write runs
// at a time: 更新数据 from its click until the page has the answer, 恢复 and
// 导入 likewise.
void RecordsPage::setUpdateButtonsEnabled(bool enabled) {
  updateButton_->setEnabled(enabled);
  restoreButton_->setEnabled(enabled);
  importButton_->setEnabled(enabled);
}

void RecordsPage::startUpdate() {
  // A call while a write is running does nothing, because the button is then disabled.
  if (updateButton_->isEnabled()) update();
}

void RecordsPage::startImport() {
  if (!importButton_->isEnabled()) return;
  setUpdateButtonsEnabled(false);
  import_->start();
}

void RecordsPage::update() {
  setUpdateButtonsEnabled(false);
  store_.update();
}

void RecordsPage::finishUpdate(const UpdateOutcome& outcome) {
  // Any result other than Replaced ends the update here with its message and enables the buttons
  // again.
  if (outcome.result != UpdateOutcome::Result::Replaced) {
    showMessage(messageOf(outcome), kShortMs);
    setUpdateButtonsEnabled(true);
    return;
  }
  // The notes that a file was set aside and that local draws were kept are added after the updated
  // or latest message.
  QString setAside =
      outcome.setAsideAs.isEmpty() ? QString() : fixed(record_messages::kSetAside).arg(outcome.setAsideAs);
  if (outcome.keptLocal > 0) setAside += fixed(record_messages::kKeptLocal).arg(outcome.keptLocal);
  beginFill();
  readRecords([this, setAside, retold = outcome.retold](std::shared_ptr<const RecordLines> lines, const HistoryExtent&) {
    const bool news = hasNews(recordModel_->lines().get(), *lines);
    if (news) {
      showLines(lines);
    } else {
      // The grid already ends with the newest draw and keeps what it shows;
      // queries read the file as it is now.
      lines_ = lines;
      endFill();
    }
    showMessage(fixed(news ? record_messages::kUpdated : record_messages::kLatest) + setAside, kShortMs);
    // A yes keeps the buttons disabled, because takeFetched writes the history next and enables
    // them when it is done.
    if (!retold.empty() && question_(this, retoldQuestion(retold), QMessageBox::Yes | QMessageBox::No, {}) ==
                               QMessageBox::Yes) {
      takeFetched(retold);
      return;
    }
    setUpdateButtonsEnabled(true);
  });
}

void RecordsPage::takeFetched(const std::vector<DrawRetold>& retold) {
  struct Taken {
    RecordChange change;
    std::size_t count = 0;
  };
  QtConcurrent::run(&pool_,
                    [store = &store_, retold] {
                      // Failed is the starting value of the change, and store->takeFetched sets
                      // the real one along with the count.
                      Taken taken{RecordChange::Failed};
                      taken.change = store->takeFetched(retold, taken.count);
                      return taken;
                    })
      .then(this, [this](const Taken& taken) {
        if (taken.change != RecordChange::Made) {
          showMessage(fixed(taken.change == RecordChange::ReadOnly ? record_messages::kReadOnly
                            : taken.change == RecordChange::Busy   ? record_messages::kBusy
                                                                   : record_messages::kWriteFailed),
                      kShortMs);
          setUpdateButtonsEnabled(true);
          return;
        }
        loadRecords([this, count = taken.count](const HistoryExtent&) {
          // A count of 0 means the write was made but no retold draw was taken.
          showMessage(count > 0 ? fixed(record_messages::kRetoldTaken).arg(count) : fixed(record_messages::kRetoldGone),
                      kShortMs);
          setUpdateButtonsEnabled(true);
        });
      });
}

void RecordsPage::restore() {
  setUpdateButtonsEnabled(false);
  // Only the two files' states are read here. Nothing is traded until the player agrees.
  QtConcurrent::run(&pool_, [store = &store_] { return store->restoreSides(); })
      .then(this, [this](const RecordStore::RestoreSides& sides) {
        const QString refused = restoreRefusal(sides);
        if (!refused.isEmpty()) {
          showMessage(refused, kShortMs);
        } else if (question_(this, restoreQuestion(sides), QMessageBox::Yes | QMessageBox::No, {}) == QMessageBox::Yes) {
          // The buttons stay disabled through the trade; tradeFiles enables them on every outcome.
          tradeFiles();
          return;
        }
        setUpdateButtonsEnabled(true);
      });
}

void RecordsPage::tradeFiles() {
  QtConcurrent::run(&pool_, [store = &store_] { return store->restore(); })
      .then(this, [this](const RecordStore::Restore& restored) {
        switch (restored.result) {
          case RecordStore::RestoreResult::NoBackup:
            showMessage(fixed(record_messages::kNoBackup), kShortMs);
            break;
          case RecordStore::RestoreResult::Unreadable:
            showMessage(backupUnreadableMessage(restored.problem), kShortMs);
            break;
          case RecordStore::RestoreResult::CurrentUnreadable:
            showMessage(unreadableMessage(restored.problem), kShortMs);
            break;
          case RecordStore::RestoreResult::Failed:
            showMessage(fixed(record_messages::kRestoreFailed), kShortMs);
            break;
          case RecordStore::RestoreResult::ReadOnly:
            showMessage(QStringLiteral("恢复失败！@_@ ") + fixed(record_messages::kReadOnly), kShortMs);
            break;
          case RecordStore::RestoreResult::Busy:
            showMessage(QStringLiteral("恢复失败！@_@ ") + fixed(record_messages::kBusy), kShortMs);
            break;
          case RecordStore::RestoreResult::Restored:
            // Emptying the grid first makes beginFill in loadRecords see no rows, so the window is
            // minimised for the refill as on a first read.
            recordModel_->setLines(nullptr);
            showMessage(fixed(record_messages::kRestoring), kLongMs);
            loadRecords([this](const HistoryExtent&) {
              showMessage(fixed(record_messages::kRestored), kShortMs);
              setUpdateButtonsEnabled(true);
            });
            return;
        }
        setUpdateButtonsEnabled(true);
      });
}

void RecordsPage::showQueryGrid(bool inFront) {
  // Any grid change sends the chart back and resets its button.
  chart_->hide();
  chartButton_->setChecked(false);
  chartButton_->setText(QStringLiteral("走势图表"));
  queryGrid_->setVisible(inFront);
  recordGrid_->setVisible(!inFront);
  (inFront ? queryGrid_ : recordGrid_)->raise();
  // The note label is raised so that messages stay above whichever grid is now in front.
  if (note_) note_->label()->raise();
}

void RecordsPage::showChart(bool inFront) {
  if (!inFront) {
    // Brings back the grid that was in front when the chart came up.
    showQueryGrid(queryUnderChart_);
    return;
  }
  queryUnderChart_ = !queryGrid_->isHidden();
  chartButton_->setChecked(true);
  chartButton_->setText(QStringLiteral("返回表格"));
  chart_->setLines(lines_);
  queryGrid_->hide();
  recordGrid_->hide();
  chart_->show();
  chart_->raise();
  note_->label()->raise();
}

void RecordsPage::runQuery() {
  // Input is disabled and the query grid emptied until the answer arrives. Only the latest query's
  // answer enables them again.
  queryText_->setEnabled(false);
  nextIssue_->setEnabled(false);
  queryModel_->setListed(nullptr, {});
  showQueryGrid(true);
  showMessage(QStringLiteral("正在查询数据，请稍候。。。"), kShortMs);

  const int generation = ++queryGeneration_;
  // The query runs on the snapshot of lines it captured, with no lines giving an empty history.
  // The grid is then shown over that same snapshot, so a reread in the meantime cannot change
  // which lines the row numbers point to.
  const auto lines = lines_ ? lines_ : std::make_shared<const RecordLines>();
  QtConcurrent::run(&pool_,
                    [lines, text = queryText_->text().toStdString(), next = nextIssue_->isChecked()] {
                      return zanpo::runQuery(*lines, text, next);
                    })
      .then(this, [this, generation, lines](QueryResult result) {
        if (generation != queryGeneration_) return;
        // The query may tell the page to clear the next-issue box, for example when it found
        // nothing to add one to.
        if (result.uncheckNextIssue) nextIssue_->setChecked(false);
        queryModel_->setListed(lines, std::move(result.rows));
        queryText_->setEnabled(true);
        nextIssue_->setEnabled(true);
        applyRecordFont();
        showMessage(queryMessage(result.hits, queryModel_->rowCount()), kShortMs);
      });
}

void RecordsPage::applyRecordFont() {
  setGridColour(colourOfValue(std::uint32_t(settings_.readNumber(settings::kRecordFontColour))));
  const int saved = settings_.readNumber(settings::kRecordFontSize);
  // No saved size means the grids' own font, whose height the box then shows.
  const int size = saved > 0 ? std::clamp(saved, kSmallestFont, kLargestFont) : 0;
  setGridFontSize(size);
  {
    // Signals are blocked so that showing the view's own pixel height does not apply it as a set
    // size.
    const QSignalBlocker quiet(fontSize_);
    fontSize_->setValue(size > 0 ? size : QFontInfo(recordGrid_->font()).pixelSize());
  }
  showNewest(recordGrid_);
  showNewest(queryGrid_);
}

void RecordsPage::setGridColour(const QColor& colour) {
  colour_ = colour;
  recordModel_->setTextColour(colour);
  queryModel_->setTextColour(colour);
  // The colour button shows the current colour as its background.
  colourButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; }").arg(colour.name()));
}

void RecordsPage::setGridFontSize(int pixelSize) {
  recordModel_->setFontPixelSize(pixelSize);
  queryModel_->setFontPixelSize(pixelSize);
  // Both grids are refitted, because row heights and column widths follow the font.
  for (QTableView* grid : {recordGrid_, queryGrid_}) fitToFont(grid);
}

void RecordsPage::saveRecordFont() {
  // The colour is written only when the size was written. The box's value is saved even when it
  // only showed the grid's own font, which then becomes a set size.
  const bool saved = settings_.writeNumber(settings::kRecordFontSize, fontSize_->value()) &&
                     settings_.writeNumber(settings::kRecordFontColour, int(valueOfColour(colour_)));
  showMessage(saved ? QStringLiteral("设置开奖记录字体颜色、大小成功！")
                    : QStringLiteral("设置开奖记录字体颜色、大小失败！@_@ 请重新进行保存！"),
              kShortMs);
}

}  // namespace zanpo::app
