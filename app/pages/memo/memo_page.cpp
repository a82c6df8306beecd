#include "app/pages/memo/memo_page.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <utility>

#include "app/colour_value.h"
#include "app/local_now.h"
#include "app/pages/memo/memo_font_dialog.h"
#include "app/pages/memo/memo_lines_model.h"
#include "app/text/text_lines.h"
#include "app/widgets/placed.h"
#include "app/widgets/status_note.h"
#include "io/gb18030_qt.h"

namespace zanpo::app {
namespace {

const QString kUnreadable = QStringLiteral("读取备忘录失败！@_@ 请检查文件。");
const QString kChangedOnDisk =
    QStringLiteral("备忘录文件在本程序读取后已被其他程序修改，是否用本窗口的内容覆盖它？");
const QString kLoading = QStringLiteral("正在读取备忘录，请稍候……");
const QString kSaved = QStringLiteral("保存备忘录内容到文件成功！＾_＾");

// Monospaced with a Chinese character exactly two columns wide, so that the
// copied reports line up; the settings may name another.
const QString kDefaultFace = QStringLiteral("Noto Sans Mono CJK SC");

// The memo font's flags, in the order they are read and written.
struct FontFlag {
  const settings::Key& key;
  bool (QFont::*get)() const;
  void (QFont::*set)(bool);
};
constexpr FontFlag kFontFlags[] = {
    {settings::kMemoBold, &QFont::bold, &QFont::setBold},
    {settings::kMemoItalic, &QFont::italic, &QFont::setItalic},
    {settings::kMemoStrikeOut, &QFont::strikeOut, &QFont::setStrikeOut},
    {settings::kMemoUnderline, &QFont::underline, &QFont::setUnderline},
};

// Filled a piece at a time, so that a window closing meanwhile need not
// wait for the rest; nothing when it did close.
std::unique_ptr<QTextDocument> documentOf(const QString& text, const QFont& font, const std::atomic_bool& cancelled) {
  constexpr qsizetype kPiece = qsizetype{1} << 20;
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(font);
  document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
  document->setUndoRedoEnabled(false);
  QTextCursor end(document.get());
  for (qsizetype at = 0; at < text.size();) {
    if (cancelled) return nullptr;
    qsizetype length = std::min(kPiece, text.size() - at);
    if (at + length < text.size() && text[at + length - 1].isHighSurrogate()) ++length;
    end.insertText(text.mid(at, length));
    at += length;
  }
  document->setUndoRedoEnabled(true);
  return document;
}

}  // namespace

// What reading the memo off the user-interface thread gives the page.
struct LoadedMemo {
  // A document made on the worker lives on the user-interface thread once
  // handed over; one that the page never took is deleted there.
  struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
  };

  MemoFile file;  // as it was loaded: it knows what may be written
  MemoFile::Loaded loaded;
  // An editable memo; its text is in the document alone.
  std::unique_ptr<QTextDocument, DeleteLater> document;
  // Lone line ends and characters the editor cannot hold would be written
  // back changed.
  bool changed = false;
};

namespace {

std::shared_ptr<LoadedMemo> readMemo(MemoFile file, const QFont& font, QThread* ui,
                                     const std::shared_ptr<std::atomic_bool>& cancelled) {
  auto memo = std::make_shared<LoadedMemo>(LoadedMemo{std::move(file), {}, nullptr, false});
  memo->loaded = memo->file.load();
  if (memo->loaded.lines || *cancelled) return memo;
  std::unique_ptr<QTextDocument> document = documentOf(toWidgetText(memo->loaded.text), font, *cancelled);
  if (!document) return memo;
  memo->changed = toFileText(document->toPlainText()) != memo->loaded.text;
  memo->loaded.text.clear();
  document->moveToThread(ui);
  memo->document.reset(document.release());
  return memo;
}

}  // namespace

MemoPage::MemoPage(SettingsFile settings, MemoFile memo, Question question, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), memo_(std::move(memo)), question_(std::move(question)) {
  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName("D编辑框");
  editor_->setGeometry(10, 10, 770, 480);
  editor_->setContextMenuPolicy(Qt::CustomContextMenu);
  buildContextMenu();
  connect(editor_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->exec(editor_->viewport()->mapToGlobal(at)); });

  connect(namedButton("D按钮_设置字体", QStringLiteral("设置字体"), {10, 500, 100, 30}, this), &QPushButton::clicked,
          this, &MemoPage::chooseFont);
  stampButton_ = namedButton("D按钮_插入日期时间", QStringLiteral("插入日期时间"), {120, 500, 110, 30}, this);
  connect(stampButton_, &QPushButton::clicked, this, [this] {
            appendText(QStringLiteral("\r\n【%1】\r\n").arg(QString::fromStdString(dateTimeText(localNow()))));
          });
  autoBackup_ = new QCheckBox(QStringLiteral("自动备份"), this);
  autoBackup_->setObjectName("D选择框_自动备份");
  autoBackup_->setGeometry(244, 505, 90, 20);
  connect(autoBackup_, &QCheckBox::clicked, this,
          [this](bool on) { settings_.writeBool(settings::kMemoAutoBackup, on); });
  note_ = new StatusNote(this, "D标签_备忘录提示", "D时钟3", {340, 500, 320, 30});
  saveButton_ = namedButton("D按钮_保存", QStringLiteral("保　存"), {670, 500, 110, 30}, this);
  connect(saveButton_, &QPushButton::clicked, this, &MemoPage::save);
  connect(&loader_, &QFutureWatcherBase::finished, this, [this] { showLoaded(*loader_.result()); });
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { fileHoldsText_ = false; });
}

// A load still running stops at its next piece, and the pool waits for
// that; its result is dropped.
MemoPage::~MemoPage() { *cancelled_ = true; }

void MemoPage::buildContextMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName("D菜单");
  menu_->addAction(QStringLiteral("★将所选号码在挑码面版上显示★"), this,
                   [this] { emit showOnPickingPage(selectedText()); });
  menu_->addSeparator();
  editingCommands_ << menu_->addAction(QStringLiteral("撤消(&Z)"), editor_, &QPlainTextEdit::undo);
  menu_->addSeparator();
  editingCommands_ << menu_->addAction(QStringLiteral("剪切(&X)"), editor_, &QPlainTextEdit::cut);
  menu_->addAction(QStringLiteral("复制(&C)"), this, &MemoPage::copySelection);
  editingCommands_ << menu_->addAction(QStringLiteral("粘贴(&V)"), editor_, &QPlainTextEdit::paste);
  editingCommands_ << menu_->addAction(QStringLiteral("删除(&D)"), editor_,
                                       [this] { editor_->textCursor().removeSelectedText(); });
  menu_->addSeparator();
  menu_->addAction(QStringLiteral("全选(&A)"), this, [this] {
    if (linesView_) linesView_->selectAll();
    else editor_->selectAll();
  });
}

// The selected lines of a read-only memo, in order, or the editor's selection.
QString MemoPage::selectedText() const {
  if (!linesView_) {
    QString selected = editor_->textCursor().selectedText();
    return selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  }
  QItemSelection ranges = linesView_->selectionModel()->selection();
  std::sort(ranges.begin(), ranges.end(),
            [](const QItemSelectionRange& a, const QItemSelectionRange& b) { return a.top() < b.top(); });
  QStringList lines;
  for (const QItemSelectionRange& range : ranges)
    for (int row = range.top(); row <= range.bottom(); ++row) lines << linesModel_->lines().line(row);
  return lines.join(QStringLiteral("\r\n"));
}

void MemoPage::copySelection() {
  if (linesView_) QGuiApplication::clipboard()->setText(selectedText());
  else editor_->copy();
}

template <typename Work>
auto MemoPage::whileBusy(const QString& note, Work work) {
  busy_ = true;
  note_->show(note);
  auto future = QtConcurrent::run(&pool_, std::move(work));
  QFutureWatcher<decltype(future.result())> watcher;
  QEventLoop loop;
  connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  if (!future.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  busy_ = false;
  // A report filed meanwhile follows once this write is done.
  QMetaObject::invokeMethod(this, &MemoPage::appendWaitingText, Qt::QueuedConnection);
  return future.result();
}

void MemoPage::load() {
  QFont font;
  for (const FontFlag& flag : kFontFlags) (font.*flag.set)(settings_.readBool(flag.key));
  autoBackup_->setChecked(settings_.readBool(settings::kMemoAutoBackup));
  const QString face = settings_.read(settings::kMemoFace);
  font.setFamily(face.isEmpty() ? kDefaultFace : face);
  const int size = settings_.readNumber(settings::kMemoSize);
  if (size > 0) font.setPointSize(size);
  setMemoFont(font, colourOfValue(settings_.readNumber(settings::kMemoColour)));
  // Filling a document with a long memo takes seconds, so the document is
  // built beside the editor and only handed to it once whole; until then
  // nothing can be typed, stamped or saved.
  loading_ = true;
  editor_->setReadOnly(true);
  editor_->setPlaceholderText(kLoading);
  stampButton_->setEnabled(false);
  saveButton_->setEnabled(false);
  note_->show(kLoading);
  loader_.setFuture(QtConcurrent::run(&pool_, readMemo, memo_, font, thread(), cancelled_));
}

void MemoPage::showLoaded(LoadedMemo& memo) {
  memo_ = memo.file;
  loading_ = false;
  editor_->setPlaceholderText({});
  if (memo.loaded.lines) {
    showReadOnly(std::move(memo.loaded.lines));
  } else {
    editor_->setReadOnly(false);
    stampButton_->setEnabled(true);
    saveButton_->setEnabled(true);
    if (memo.document) {
      QTextDocument* document = memo.document.release();
      document->setParent(editor_);  // the editor deletes the document it replaces
      editor_->setDocument(document);
    }
    editor_->document()->setModified(false);
    if (memo.changed) memo_.keepOriginal();
    fileHoldsText_ = memo.loaded.outcome != FileRead::Outcome::Unreadable && !memo.changed;
  }
  note_->label()->hide();
  if (memo.loaded.outcome == FileRead::Outcome::Unreadable) note_->show(kUnreadable);
  emit loaded();
  appendWaitingText();
}

void MemoPage::appendWaitingText() {
  if (!waitingText_.isEmpty() && !loading_ && !busy_) append(std::exchange(waitingText_, QString()));
}

// In the editor's place, with a note above saying why: the memo can be read,
// selected, copied and added to, never changed.
void MemoPage::showReadOnly(std::shared_ptr<MemoLines> lines) {
  const qint64 bytes = lines->byteCount();
  linesModel_ = new MemoLinesModel(std::move(lines), this);
  auto* why = placed<QLabel>("D标签_只读提示", {10, 10, 770, 24}, this);
  why->setText(QStringLiteral("备忘录文件有 %1 MB，超过 %2 MB，只能查看、复制和追加，不能在这里编辑。")
                   .arg(double(bytes) / (1 << 20), 0, 'f', 1)
                   .arg(MemoFile::kMaxEditableBytes >> 20));
  why->show();
  linesView_ = placed<QListView>("D列表框_只读备忘录", {10, 38, 770, 452}, this);
  linesView_->setModel(linesModel_);
  // Rows of one height: the view never measures the lines it does not show.
  linesView_->setUniformItemSizes(true);
  linesView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  linesView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  linesView_->setTextElideMode(Qt::ElideNone);
  linesView_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(linesView_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->exec(linesView_->viewport()->mapToGlobal(at)); });
  auto* copy = new QAction(linesView_);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &MemoPage::copySelection);
  linesView_->addAction(copy);
  for (QAction* command : editingCommands_) command->setEnabled(false);
  setMemoFont(editor_->font(), colour_);
  editor_->hide();
  // The page takes the focus through the editor's name.
  editor_->setFocusProxy(linesView_);
  linesView_->show();
  linesView_->scrollToBottom();
}

void MemoPage::setMemoFont(const QFont& font, const QColor& colour) {
  editor_->setFont(font);
  colour_ = colour;
  // The editor's own sheet wins over the window's colour scheme.
  editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; }").arg(colour.name()));
  if (!linesView_) return;
  linesView_->setFont(font);
  linesView_->setStyleSheet(QStringLiteral("QListView { color: %1; }").arg(colour.name()));
  const QFontMetrics metrics(font);
  const MemoLines& lines = linesModel_->lines();
  linesModel_->setRowSize({metrics.horizontalAdvance(lines.line(lines.longestLine())) + metrics.averageCharWidth(),
                           metrics.lineSpacing()});
  // Rows of one height are measured once; a new font needs a new measure.
  linesView_->doItemsLayout();
}

void MemoPage::chooseFont() {
  if (!fontDialog_) fontDialog_ = new MemoFontDialog(this);
  // The dialog opens on the memo's font and colour, which after a confirmed
  // choice are the dialog's own previous selection; a cancelled browse is
  // forgotten.
  fontDialog_->setCurrentFont(editor_->font());
  fontDialog_->setCurrentColour(colour_);
  if (fontDialog_->exec() != QDialog::Accepted) return;
  const QFont font = fontDialog_->currentFont();
  const QColor colour = fontDialog_->currentColour();
  setMemoFont(font, colour);
  for (const FontFlag& flag : kFontFlags) settings_.writeBool(flag.key, (font.*flag.get)());
  settings_.write(settings::kMemoFace, font.family());
  settings_.writeNumber(settings::kMemoSize, font.pointSize());
  settings_.writeNumber(settings::kMemoColour, int(valueOfColour(colour)));
}

void MemoPage::appendText(const QString& text) {
  editor_->moveCursor(QTextCursor::End);
  editor_->insertPlainText(toWidgetText(text));
  editor_->ensureCursorVisible();
}

void MemoPage::append(const QString& text) {
  if (loading_ || busy_) {
    waitingText_ += text;
    return;
  }
  if (linesView_) {
    reportSaved(addToFile(text));
    return;
  }
  const bool fileHeldText = fileHoldsText_;
  appendText(text);
  const MemoFile::Saved added = fileHeldText ? addToFile(text) : MemoFile::Saved::NeedsWholeSave;
  bool filed;
  if (added == MemoFile::Saved::NeedsWholeSave) {
    filed = save();
  } else {
    fileHoldsText_ = added == MemoFile::Saved::Written;
    filed = reportSaved(added);
  }
  // The report went in as the memo was saved: the close has nothing left to
  // ask about. When it was not written, the question is what keeps it.
  if (filed) editor_->document()->setModified(false);
}

// Only the text's own bytes are encoded, and added to the file: no whole
// memo is encoded again.
MemoFile::Saved MemoPage::addToFile(const QString& text) {
  const QString fileText = toFileText(toWidgetText(text));
  const std::optional<QByteArray> bytes = linesModel_ ? linesModel_->lines().encoded(fileText) : toGb18030(fileText);
  if (!bytes) return MemoFile::Saved::Failed;
  const MemoFile::Saved saved =
      whileBusy(QStringLiteral("正在保存备忘录，请稍候……"),
                [this, bytes = *bytes, backup = autoBackup_->isChecked(), now = localNow()] {
                  return memo_.append(bytes, backup, now);
                });
  if (saved == MemoFile::Saved::Written && linesModel_) {
    linesModel_->append(*bytes);
    linesView_->scrollToBottom();
  }
  return saved;
}

MemoFile::Saved MemoPage::saveOnWorker(bool replaceChanged) {
  // The text is taken from the document on the worker too: user input waits
  // while it runs, so nothing changes the document, and painting only reads it.
  return whileBusy(QStringLiteral("正在保存备忘录，请稍候……"), [this, document = editor_->document(),
                                                                backup = autoBackup_->isChecked(), now = localNow(),
                                                                replaceChanged] {
    return memo_.save(toFileText(document->toPlainText()), backup, now, replaceChanged);
  });
}

bool MemoPage::save() {
  if (busy_ || loading_) return false;
  // Whatever was added to a read-only memo is in its file already.
  if (linesView_) return true;
  MemoFile::Saved saved = saveOnWorker(false);
  if (saved == MemoFile::Saved::RefusedChangedOnDisk &&
      question_(this, kChangedOnDisk, QMessageBox::Yes | QMessageBox::No, {}) == QMessageBox::Yes)
    saved = saveOnWorker(true);
  const bool written = reportSaved(saved);
  if (written) fileHoldsText_ = true;
  return written;
}

bool MemoPage::reportSaved(MemoFile::Saved saved) {
  switch (saved) {
    case MemoFile::Saved::Written:
      note_->show(kSaved);
      return true;
    case MemoFile::Saved::WrittenOriginalKept:
      note_->show(QStringLiteral("保存备忘录内容到文件成功！＾_＾ 原文件已另存为“%1”。")
                      .arg(QFileInfo(memo_.originalPath()).fileName()));
      return true;
    case MemoFile::Saved::RefusedUnreadable:
      note_->show(kUnreadable);
      return false;
    case MemoFile::Saved::RefusedChangedOnDisk:
      note_->show(QStringLiteral("备忘录未保存：文件已被其他程序修改。"));
      return false;
    case MemoFile::Saved::Failed:
    case MemoFile::Saved::RefusedReadOnly:
    case MemoFile::Saved::NeedsWholeSave:
      break;
  }
  // Nothing of a read-only memo waits to be saved: the text was not added.
  note_->show(linesView_ ? QStringLiteral("追加到备忘录失败！@_@ 备忘录文件未能写入，请重新追加！")
                         : QStringLiteral("保存备忘录内容到文件失败！@_@ 请重新进行保存！"));
  return false;
}

bool MemoPage::isModified() const { return editor_->document()->isModified(); }

}  // namespace zanpo::app
