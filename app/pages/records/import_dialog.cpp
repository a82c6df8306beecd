#include "app/pages/records/import_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "app/pages/records/marked_words_delegate.h"
#include "app/pages/records/preview_table_model.h"
#include "app/text/record_texts.h"
#include "app/widgets/read_only_table.h"
#include "core/records/draw_record.h"
#include "core/text/gb18030.h"
#include "io/read_file.h"
#include "io/record_store.h"

namespace zanpo::app {

// Far above any table of draws a player keeps; larger files are refused
// instead of filling the memory. The files of one import are read together,
// so this holds for all of them at once.
constexpr qint64 kMaxTableBytes = 64 * 1024 * 1024;

// The pasted text is read again this long after the last change: a paste
// of thousands of lines is read once, not once per key typed after it.
constexpr int kPasteSettleMs = 300;

struct ImportDialog::Preview {
  std::shared_ptr<const std::vector<ImportSource>> sources;
  QStringList unreadable;  // "name：why"
  // Empty when the history can take the draws; else why not.
  QString historyProblem;
  std::size_t present = 0;
  std::shared_ptr<const std::vector<ImportedDraw>> fresh;
  std::vector<QStringList> conflictRows;
  std::vector<QList<QList<int>>> conflictMarks;
  std::vector<QString> conflictIds;
  std::vector<QStringList> badRows;  // the first BadRows::kListed
  std::size_t badLines = 0;          // all of them, as lines of the files
  QStringList notes;
};

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString sourceName(const std::vector<ImportSource>& sources, int file) {
  return fromUtf8(sources[std::size_t(file)].name);
}

QString whereFrom(const std::vector<ImportSource>& sources, int file, int line) {
  return QStringLiteral("%1 第%2行").arg(sourceName(sources, file)).arg(line);
}

// Two digits each, apart by spaces: "07 17 24 35 37 45".
QString numbersText(const std::array<int, 6>& numbers) {
  QStringList texts;
  for (int n : numbers) texts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  return texts.join(QLatin1Char(' '));
}

// A version of a conflicting draw as two cells, "20250701 02 09 18 27 36 45"
// and the special number apart, with the places of the words that differ.
void addConflictSide(const ConflictSide& side, QStringList& row, QList<QList<int>>& marks) {
  QStringList words{fromUtf8(side.date)};
  QList<int> marked;
  if (side.dateDiffers) marked << 0;
  for (std::size_t i = 0; i < side.drawn.size(); ++i) {
    words << fromUtf8(side.drawn[i]);
    if (side.drawnDiffers[i]) marked << int(i) + 1;
  }
  row << words.join(QLatin1Char(' ')) << fromUtf8(side.special);
  marks << marked << (side.specialDiffers ? QList<int>{0} : QList<int>{});
}

// A new draw as the preview lists it.
QStringList freshRowTexts(const ImportedDraw& draw, const std::vector<ImportSource>& sources) {
  const std::string recordLine = recordLineOf(draw);
  const DrawRecord line(recordLine);
  return {fromUtf8(draw.recordId()), fromUtf8(draw.dateText()), numbersText(draw.drawn),
          QStringLiteral("%1").arg(draw.special, 2, 10, QLatin1Char('0')),
          fromUtf8(gb18030ToUtf8(line.specialZodiac()).value_or("")),
          fromUtf8(gb18030ToUtf8(line.specialElement()).value_or("")), whereFrom(sources, draw.file, draw.line)};
}

ImportDialog::Preview previewOf(const RecordRead& read, std::shared_ptr<const std::vector<ImportSource>> sources) {
  const RecordLines& history = read.lines;
  ImportDialog::Preview preview;
  preview.sources = sources;
  // A history that cannot be read (a FIFO, a directory, too large) or
  // deciphered must not be replaced by the imported draws alone.
  if (read.unreadable())
    preview.historyProblem = unreadableMessage(read.problem);
  else if (!history.empty() && std::none_of(history.begin(), history.end(), isRecordLine))
    preview.historyProblem = QStringLiteral("现有的开奖记录文件无法解读（记录密钥不对？），不能导入。");
  ImportPlan plan = planImport(history, *sources, latestDrawDate());
  preview.present = plan.present;
  preview.fresh = std::make_shared<const std::vector<ImportedDraw>>(std::move(plan.fresh));
  for (const DrawConflict& conflict : plan.conflicts) {
    const ImportedDraw& draw = conflict.imported;
    preview.conflictIds.push_back(fromUtf8(draw.recordId()));
    QStringList row{fromUtf8(draw.recordId())};
    QList<QList<int>> marks{{}};
    for (const ConflictSide& side : conflictSides(history[conflict.historyLine], draw)) addConflictSide(side, row, marks);
    preview.conflictRows.push_back(row << whereFrom(*sources, draw.file, draw.line));
    preview.conflictMarks.push_back(marks);
  }
  for (const BadRow& bad : plan.bad.listed())
    preview.badRows.push_back({sourceName(*sources, bad.file), QString::number(bad.line), fromUtf8(bad.reason)});
  preview.badLines = plan.bad.lines();
  if (const std::size_t unlisted = plan.bad.unlistedLines())
    preview.notes << QStringLiteral("错误行只列出前 %1 个，其后还有 %2 行错误。").arg(BadRows::kListed).arg(unlisted);
  for (const ImportSource& source : *sources) {
    if (source.table.dayFirst == DayFirstDates::Unconfirmed)
      preview.notes << QStringLiteral("注意：%1 的日期按“日/月/年”读取，但其中没有大于 12 的日，无法确认是否为“月/日/年”。")
                           .arg(fromUtf8(source.name));
    if (source.table.dayFirst == DayFirstDates::Confirmed)
      preview.notes << QStringLiteral("%1 的日期按“日/月/年”读取。").arg(fromUtf8(source.name));
  }
  return preview;
}

QString overTheLimit() { return QStringLiteral("超过一次能导入的 %1 MB").arg(kMaxTableBytes >> 20); }

// Why the chosen files are not read at all: together they are more than
// one import reads. Empty when they are not.
QString tooLargeTogether(const QStringList& paths) {
  qint64 total = 0;
  for (const QString& path : paths) total += QFileInfo(path).size();
  if (total <= kMaxTableBytes) return {};
  // Rounded up, so that a total just over the limit never reads as the limit.
  const qint64 megabytes = (total + (1 << 20) - 1) >> 20;
  if (paths.size() == 1)
    return QStringLiteral("%1：文件有 %2 MB，%3").arg(QFileInfo(paths[0]).fileName()).arg(megabytes).arg(overTheLimit());
  return QStringLiteral("所选的 %1 个文件共 %2 MB，%3，请分几次导入").arg(paths.size()).arg(megabytes).arg(overTheLimit());
}

QString whyNotRead(const FileRead& read) {
  if (read.outcome == FileRead::Outcome::Read) return QStringLiteral("不是文本表格，请在表格程序中另存为 CSV");
  return read.problem == FileRead::Problem::TooLarge ? overTheLimit() : QStringLiteral("无法读取");
}

// Columns are sized to their header and the first rows alone: measuring
// every row of a list of thousands would hold up the window.
constexpr int kRowsMeasured = 100;

void sizeColumnsToFirstRows(QTableView* table) {
  const QAbstractItemModel* model = table->model();
  const int rows = std::min(model->rowCount(), kRowsMeasured);
  const int grid = table->showGrid() ? 1 : 0;
  for (int column = 0; column < model->columnCount(); ++column) {
    int width = table->horizontalHeader()->sectionSizeHint(column);
    for (int row = 0; row < rows; ++row)
      width = std::max(width, table->sizeHintForIndex(model->index(row, column)).width() + grid);
    table->setColumnWidth(column, width);
  }
}

QGroupBox* previewBox(const char* boxName, const char* tableName, PreviewTableModel* model, QWidget* parent) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(QString::fromUtf8(boxName));
  QTableView* table = readOnlyTable(tableName, model, box);
  table->setItemDelegate(new MarkedWordsDelegate(PreviewTableModel::kMarkedWordsRole, table));
  table->horizontalHeader()->setStretchLastSection(true);
  QObject::connect(model, &QAbstractItemModel::modelReset, table, [table] { sizeColumnsToFirstRows(table); });
  (new QVBoxLayout(box))->addWidget(table);
  return box;
}

}  // namespace

QStringList askOpenFileNames(QWidget* parent) {
  return QFileDialog::getOpenFileNames(parent, QStringLiteral("导入开奖记录"), QString(),
                                       QStringLiteral("表格 (*.csv *.txt *.tsv);;所有文件 (*)"));
}

ImportDialog::ImportDialog(RecordStore& store, QThreadPool* pool, QWidget* parent)
    : QDialog(parent),
      store_(store),
      pool_(pool),
      fresh_(new PreviewTableModel({QStringLiteral("期数"), QStringLiteral("开奖日期"), QStringLiteral("平码"),
                                    QStringLiteral("特码"), QStringLiteral("特肖"), QStringLiteral("五行"),
                                    QStringLiteral("来源")},
                                   false, this)),
      conflicts_(new PreviewTableModel({QStringLiteral("期数"), QStringLiteral("现有记录"), QStringLiteral("现有特码"),
                                        QStringLiteral("导入的记录"), QStringLiteral("导入特码"), QStringLiteral("来源")},
                                       true, this)),
      bad_(new PreviewTableModel({QStringLiteral("文件"), QStringLiteral("行"), QStringLiteral("原因")}, false, this)) {
  setObjectName("G导入对话框");
  setWindowTitle(QStringLiteral("导入开奖记录"));
  resize(800, 600);

  openButton_ = new QPushButton(QStringLiteral("打开文件…"), this);
  openButton_->setObjectName("G按钮_打开文件");
  connect(openButton_, &QPushButton::clicked, this, &ImportDialog::readFiles);
  auto* openHint = new QLabel(QStringLiteral("表格另存为 CSV 或文本文件；每行：期数、日期、六个平码、特码。"), this);

  pasted_ = new QPlainTextEdit(this);
  pasted_->setObjectName("G编辑框_粘贴");
  pasted_->setPlaceholderText(QStringLiteral("也可以把网页或聊天中复制的开奖结果粘贴在这里，预览随粘贴的内容更新。"));
  pasted_->setMaximumHeight(90);
  pasteSettled_ = new QTimer(this);
  pasteSettled_->setSingleShot(true);
  pasteSettled_->setInterval(kPasteSettleMs);
  connect(pasteSettled_, &QTimer::timeout, this, &ImportDialog::readPasted);
  connect(pasted_, &QPlainTextEdit::textChanged, this, &ImportDialog::pastedChanged);

  summary_ = new QLabel(this);
  summary_->setObjectName("G标签_导入预览");
  summary_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
  notes_ = new QLabel(this);
  notes_->setObjectName("G标签_导入提示");
  notes_->setWordWrap(true);
  notes_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));

  // All three lists at once: the conflicts and bad rows are what needs a
  // look, and tabs would hide them behind the new draws.
  freshBox_ = previewBox("G分组框_新增", "G表格_新增", fresh_, this);
  conflictBox_ = previewBox("G分组框_冲突", "G表格_冲突", conflicts_, this);
  badBox_ = previewBox("G分组框_错误行", "G表格_错误行", bad_, this);

  overwriteAll_ = new QCheckBox(QStringLiteral("全部覆盖（冲突的期数用导入的号码）"), this);
  overwriteAll_->setObjectName("G选择框_全部覆盖");
  connect(overwriteAll_, &QCheckBox::clicked, conflicts_, &PreviewTableModel::setAllChecked);
  goodRowsOnly_ = new QCheckBox(QStringLiteral("跳过错误行，只导入正确的行"), this);
  goodRowsOnly_->setObjectName("G选择框_只导入正确的行");
  connect(goodRowsOnly_, &QCheckBox::toggled, this, &ImportDialog::updateConfirm);
  connect(conflicts_, &PreviewTableModel::checksChanged, this, &ImportDialog::updateConfirm);

  confirm_ = new QPushButton(QStringLiteral("确定"), this);
  confirm_->setObjectName("G按钮_确定导入");
  connect(confirm_, &QPushButton::clicked, this, &ImportDialog::confirm);
  cancel_ = new QPushButton(QStringLiteral("取消"), this);
  cancel_->setObjectName("G按钮_取消导入");
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  auto* openRow = new QHBoxLayout;
  openRow->addWidget(openButton_);
  openRow->addWidget(openHint, 1);
  layout->addLayout(openRow);
  layout->addWidget(pasted_);
  layout->addWidget(summary_);
  layout->addWidget(notes_);
  layout->addWidget(freshBox_, 3);
  layout->addWidget(conflictBox_, 1);
  layout->addWidget(badBox_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(overwriteAll_);
  bottom->addWidget(goodRowsOnly_);
  bottom->addStretch(1);
  bottom->addWidget(confirm_);
  bottom->addWidget(cancel_);
  layout->addLayout(bottom);
}

void ImportDialog::start() {
  stale_ = false;
  pasted_->clear();
  showNothingRead();
  open();
}

void ImportDialog::showNothingRead() {
  ++generation_;
  pasteSettled_->stop();
  sources_.reset();
  showPreview(Preview());
  summary_->setText(QStringLiteral("请打开文件，或粘贴网页上的开奖结果。"));
}

void ImportDialog::pastedChanged() {
  if (pasted_->document()->isEmpty()) {
    showNothingRead();
    return;
  }
  // What the preview shows was read from another text: it must not be
  // imported, and a reading under way is dropped when it ends.
  ++generation_;
  sources_.reset();
  readable_ = false;
  updateConfirm();
  summary_->setText(QStringLiteral("正在读取，请稍候..."));
  pasteSettled_->start();
}

void ImportDialog::readFiles() {
  const QStringList paths = openFiles_(this);
  if (paths.isEmpty()) return;
  plan([paths](QStringList& unreadable) {
    std::vector<ImportSource> sources;
    if (const QString why = tooLargeTogether(paths); !why.isEmpty()) {
      unreadable << why;
      return sources;
    }
    // What is left to read, should the files have grown since they were measured.
    qint64 unread = kMaxTableBytes;
    for (const QString& path : paths) {
      const QString name = QFileInfo(path).fileName();
      FileRead read = readFile(path, unread);
      std::optional<DrawTable> table;
      if (read.outcome == FileRead::Outcome::Read) {
        unread -= read.bytes.size();
        std::string bytes = read.bytes.toStdString();
        read.bytes.clear();
        table = readDrawTable(std::move(bytes));
      }
      if (!table) {
        unreadable << QStringLiteral("%1：%2").arg(name, whyNotRead(read));
        continue;
      }
      sources.push_back({name.toStdString(), std::move(*table)});
    }
    return sources;
  });
}

void ImportDialog::readPasted() {
  plan([text = pasted_->toPlainText().toStdString()](QStringList&) {
    return std::vector<ImportSource>{{"粘贴的内容", readDrawTable(text).value_or(DrawTable())}};
  });
}

void ImportDialog::plan(std::function<std::vector<ImportSource>(QStringList& unreadable)> readSources) {
  const int generation = ++generation_;
  pasteSettled_->stop();
  sources_.reset();
  readable_ = false;
  updateConfirm();
  summary_->setText(QStringLiteral("正在读取，请稍候..."));
  QtConcurrent::run(pool_, [store = &store_, readSources = std::move(readSources)] {
    QStringList unreadable;
    auto sources = std::make_shared<const std::vector<ImportSource>>(readSources(unreadable));
    Preview preview = previewOf(store->read(), std::move(sources));
    preview.unreadable = unreadable;
    return preview;
  }).then(this, [this, generation](Preview preview) {
    if (generation == generation_) showPreview(preview);
  });
}

void ImportDialog::showPreview(const Preview& preview) {
  sources_ = preview.sources;
  readable_ = preview.sources && preview.unreadable.isEmpty() && preview.historyProblem.isEmpty();
  conflictIds_ = preview.conflictIds;
  const std::size_t freshCount = preview.fresh ? preview.fresh->size() : 0;
  fresh_->setRows(freshCount, [fresh = preview.fresh, sources = preview.sources](std::size_t row) {
    return freshRowTexts((*fresh)[row], *sources);
  });
  conflicts_->setRows(preview.conflictRows, preview.conflictMarks);
  bad_->setRows(preview.badRows);
  overwriteAll_->setChecked(false);
  goodRowsOnly_->setChecked(false);
  overwriteAll_->setEnabled(!preview.conflictRows.empty());
  goodRowsOnly_->setEnabled(!preview.badRows.empty());

  summary_->setText(QStringLiteral("新增 %1 期，已有 %2 期，冲突 %3 期，错误 %4 行")
                        .arg(freshCount)
                        .arg(preview.present)
                        .arg(preview.conflictRows.size())
                        .arg(preview.badLines));
  QStringList notes = preview.notes;
  if (!preview.historyProblem.isEmpty()) notes.prepend(preview.historyProblem);
  if (std::exchange(stale_, false))
    notes.prepend(QStringLiteral("开奖记录在预览之后有了变化（另一个程序写入了它），未导入；请看过新的预览再按“确定”。"));
  for (const QString& unreadable : preview.unreadable) notes.prepend(QStringLiteral("无法导入 ") + unreadable);
  if (!preview.conflictRows.empty())
    notes << QStringLiteral("冲突的期数保留现有记录，勾选“覆盖”的才用导入的号码。");
  if (!preview.badRows.empty()) notes << QStringLiteral("有错误行：勾选“跳过错误行，只导入正确的行”才能导入。");
  notes_->setText(notes.join(QLatin1Char('\n')));
  notes_->setVisible(!notes.isEmpty());

  freshBox_->setTitle(QStringLiteral("新增 (%1)").arg(freshCount));
  conflictBox_->setTitle(QStringLiteral("冲突 (%1)").arg(preview.conflictRows.size()));
  badBox_->setTitle(QStringLiteral("错误行 (%1)").arg(preview.badLines));
  conflictBox_->setVisible(!preview.conflictRows.empty());
  badBox_->setVisible(!preview.badRows.empty());
  updateConfirm();
}

void ImportDialog::updateConfirm() {
  int ticked = 0;
  for (int row = 0; row < conflicts_->rowCount(); ++row) ticked += conflicts_->isChecked(row) ? 1 : 0;
  const bool somethingToWrite = fresh_->rowCount() > 0 || ticked > 0;
  const bool badRowsAllowed = bad_->rowCount() == 0 || goodRowsOnly_->isChecked();
  confirm_->setEnabled(sources_ && readable_ && somethingToWrite && badRowsAllowed);
  overwriteAll_->setChecked(ticked > 0 && ticked == conflicts_->rowCount());
}

// A write under way runs to its end: closing the dialog then would leave a
// write the player took back, and let another begin beside it.
void ImportDialog::reject() {
  if (!writing_) QDialog::reject();
}

void ImportDialog::closeEvent(QCloseEvent* event) {
  if (writing_)
    event->ignore();
  else
    QDialog::closeEvent(event);
}

void ImportDialog::confirm() {
  std::vector<std::string> overwriteIds;
  for (int row = 0; row < conflicts_->rowCount(); ++row)
    if (conflicts_->isChecked(row)) overwriteIds.push_back(conflictIds_[std::size_t(row)].toStdString());
  confirm_->setEnabled(false);
  openButton_->setEnabled(false);
  cancel_->setEnabled(false);
  pasted_->setReadOnly(true);
  writing_ = true;
  summary_->setText(QStringLiteral("正在写入开奖记录，请稍候..."));

  struct Written {
    std::shared_ptr<const RecordLines> lines;  // none when nothing was written
    int added = 0;
    int replaced = 0;
    RecordChange change = RecordChange::Failed;
    bool changedSincePreview = false;
  };
  // Planned again over the history as it stands when the write may begin:
  // another copy of the program may have changed it since the preview, and
  // then the player sees the new preview before anything is written.
  QtConcurrent::run(pool_, [store = &store_, sources = sources_, overwriteIds, shownFresh = fresh_->rowCount(),
                            shownConflicts = conflictIds_] {
    Written written;
    written.change = store->change([&](const RecordLines& history) -> std::optional<RecordLines> {
      const ImportPlan plan = planImport(history, *sources, latestDrawDate());
      std::vector<QString> conflicts;
      std::vector<bool> overwrite;
      for (const DrawConflict& conflict : plan.conflicts) {
        conflicts.push_back(fromUtf8(conflict.imported.recordId()));
        overwrite.push_back(std::find(overwriteIds.begin(), overwriteIds.end(), conflict.imported.recordId()) !=
                            overwriteIds.end());
      }
      written.changedSincePreview = int(plan.fresh.size()) != shownFresh || conflicts != shownConflicts;
      if (written.changedSincePreview) return std::nullopt;
      written.added = int(plan.fresh.size());
      written.replaced = int(std::count(overwrite.begin(), overwrite.end(), true));
      auto merged = std::make_shared<const RecordLines>(mergedHistory(history, plan, overwrite));
      written.lines = merged;
      return *merged;
    });
    if (written.change != RecordChange::Made) written.lines.reset();
    return written;
  }).then(this, [this, sources = sources_](Written written) {
    writing_ = false;
    openButton_->setEnabled(true);
    cancel_->setEnabled(true);
    pasted_->setReadOnly(false);
    if (written.changedSincePreview) {
      stale_ = true;
      plan([sources](QStringList&) { return *sources; });
      return;
    }
    accept();
    if (written.lines) {
      emit imported(std::move(written.lines), written.added, written.replaced);
    } else {
      emit importFailed(written.change);
    }
  });
}

}  // namespace zanpo::app
