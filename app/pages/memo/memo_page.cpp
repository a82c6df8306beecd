#include "app/pages/memo/memo_page.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>

#include "app/colour_value.h"
#include "app/local_now.h"
#include "app/pages/memo/memo_font_dialog.h"
#include "app/text/text_lines.h"
#include "app/widgets/placed.h"
#include "app/widgets/status_note.h"

namespace zanpo::app {
namespace {

const QString kUnreadable = QStringLiteral("读取备忘录失败！@_@ 请检查文件。");
const QString kChangedOnDisk =
    QStringLiteral("备忘录文件在本程序读取后已被其他程序修改，是否用本窗口的内容覆盖它？");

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
  connect(namedButton("D按钮_插入日期时间", QStringLiteral("插入日期时间"), {120, 500, 110, 30}, this),
          &QPushButton::clicked, this, [this] {
            appendText(QStringLiteral("\r\n【%1】\r\n").arg(QString::fromStdString(dateTimeText(localNow()))));
          });
  autoBackup_ = new QCheckBox(QStringLiteral("自动备份"), this);
  autoBackup_->setObjectName("D选择框_自动备份");
  autoBackup_->setGeometry(244, 505, 90, 20);
  connect(autoBackup_, &QCheckBox::clicked, this,
          [this](bool on) { settings_.writeBool(settings::kMemoAutoBackup, on); });
  note_ = new StatusNote(this, "D标签_备忘录提示", "D时钟3", {340, 500, 320, 30});
  connect(namedButton("D按钮_保存", QStringLiteral("保　存"), {670, 500, 110, 30}, this), &QPushButton::clicked, this,
          &MemoPage::save);
}

void MemoPage::buildContextMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName("D菜单");
  menu_->addAction(QStringLiteral("★将所选号码在挑码面版上显示★"), this,
                   [this] {
                     QString selected = editor_->textCursor().selectedText();
                     emit showOnPickingPage(selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")));
                   });
  menu_->addSeparator();
  menu_->addAction(QStringLiteral("撤消(&Z)"), editor_, &QPlainTextEdit::undo);
  menu_->addSeparator();
  menu_->addAction(QStringLiteral("剪切(&X)"), editor_, &QPlainTextEdit::cut);
  menu_->addAction(QStringLiteral("复制(&C)"), editor_, &QPlainTextEdit::copy);
  menu_->addAction(QStringLiteral("粘贴(&V)"), editor_, &QPlainTextEdit::paste);
  menu_->addAction(QStringLiteral("删除(&D)"), editor_, [this] { editor_->textCursor().removeSelectedText(); });
  menu_->addSeparator();
  menu_->addAction(QStringLiteral("全选(&A)"), editor_, &QPlainTextEdit::selectAll);
}

template <typename Work>
auto MemoPage::whileBusy(const QString& note, Work work) {
  busy_ = true;
  note_->show(note);
  auto future = QtConcurrent::run(std::move(work));
  QFutureWatcher<decltype(future.result())> watcher;
  QEventLoop loop;
  connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  if (!future.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  busy_ = false;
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
  // built beside the editor and only handed to it here.
  struct Shown {
    FileRead::Outcome outcome;
    bool changed;
    QTextDocument* document;
  };
  const Shown shown = whileBusy(QStringLiteral("正在读取备忘录，请稍候……"), [this, ui = thread(), font] {
    const MemoFile::Loaded loaded = memo_.load();
    auto* document = new QTextDocument;
    document->setDefaultFont(font);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setPlainText(toWidgetText(loaded.text));
    // Lone line ends and characters the editor cannot hold would be written
    // back changed.
    const bool changed = toFileText(document->toPlainText()) != loaded.text;
    document->moveToThread(ui);
    return Shown{loaded.outcome, changed, document};
  });
  shown.document->setParent(editor_);  // the editor deletes the document it replaces
  editor_->setDocument(shown.document);
  editor_->document()->setModified(false);
  if (shown.outcome == FileRead::Outcome::Unreadable) note_->show(kUnreadable);
  else if (shown.changed) memo_.keepOriginal();
}

void MemoPage::setMemoFont(const QFont& font, const QColor& colour) {
  editor_->setFont(font);
  colour_ = colour;
  // The editor's own sheet wins over the window's colour scheme.
  editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; }").arg(colour.name()));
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
  if (busy_) return false;
  MemoFile::Saved saved = saveOnWorker(false);
  if (saved == MemoFile::Saved::RefusedChangedOnDisk &&
      question_(this, kChangedOnDisk, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
    saved = saveOnWorker(true);
  switch (saved) {
    case MemoFile::Saved::Written:
      note_->show(QStringLiteral("保存备忘录内容到文件成功！＾_＾"));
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
      break;
  }
  note_->show(QStringLiteral("保存备忘录内容到文件失败！@_@ 请重新进行保存！"));
  return false;
}

bool MemoPage::isModified() const { return editor_->document()->isModified(); }

}  // namespace zanpo::app
