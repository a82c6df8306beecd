#pragma once
// Page 备忘录: the player's notebook, its font, its date stamp, its file with
// the optional dated backup, and the context menu that hands numbers to the
// picking page. A memo too large to edit is shown read-only, line by line,
// and only ever added to.
#include <QFutureWatcher>
#include <QString>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <memory>

#include "app/question.h"
#include "io/memo_file.h"
#include "io/settings_file.h"

class QAction;
class QCheckBox;
class QLabel;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace zanpo::app {

class MemoFontDialog;
class MemoLinesModel;
class StatusNote;
struct LoadedMemo;

class MemoPage : public QWidget {
  Q_OBJECT
 public:
  // `question` asks before a file that changed on disk is replaced.
  MemoPage(SettingsFile settings, MemoFile memo, Question question, QWidget* parent);
  ~MemoPage() override;

  // Memo font, colour and backup box from the settings, then the text, read
  // off the user-interface thread: the window answers input and can be
  // closed meanwhile. `loaded` follows. A file that cannot be read leaves the
  // memo empty, says so, and is never replaced by a save.
  void load();
  bool isLoaded() const { return !loading_; }
  // False when the memo file could not be written, or changed on disk since
  // it was loaded and the user would not have it replaced; the note says
  // which.
  bool save();
  // While the file is written, or text waits to be added (filed while the
  // memo was read or written), the memo can be neither saved nor closed.
  bool isBusy() const { return busy_ || !waitingText_.isEmpty(); }
  // Files a report: the text goes at the end of the memo and into its file;
  // while the memo is still read or written, once that is done. A memo too
  // large to edit only gets the text added to its file. Once written, the
  // memo is no longer modified.
  void append(const QString& text);
  bool isModified() const;

 signals:
  // The context menu's ★将所选号码在挑码面版上显示★ with the selected text.
  void showOnPickingPage(const QString& text);
  void loaded();

 private:
  // Puts the text at the end of the editor, unsaved.
  void appendText(const QString& text);
  void showLoaded(LoadedMemo& memo);
  void showReadOnly(std::shared_ptr<MemoLines> lines);
  void appendWaitingText();
  MemoFile::Saved addToFile(const QString& text);
  // The note for a save's outcome; true when the memo was written.
  bool reportSaved(MemoFile::Saved saved);
  QString selectedText() const;
  void copySelection();
  void chooseFont();
  void setMemoFont(const QFont& font, const QColor& colour);
  void buildContextMenu();
  // Runs `work` off the user-interface thread with `note` shown meanwhile;
  // the window keeps painting while user input waits until it is done.
  template <typename Work>
  auto whileBusy(const QString& note, Work work);

  MemoFile::Saved saveOnWorker(bool replaceChanged);

  SettingsFile settings_;
  MemoFile memo_;
  Question question_;
  QPlainTextEdit* editor_;
  QPushButton* stampButton_;
  QPushButton* saveButton_;
  QCheckBox* autoBackup_;
  // Only for a memo too large to edit.
  QListView* linesView_ = nullptr;
  MemoLinesModel* linesModel_ = nullptr;
  MemoFontDialog* fontDialog_ = nullptr;  // made on its first use: building one costs the start-up
  QMenu* menu_ = nullptr;
  QList<QAction*> editingCommands_;
  QColor colour_;
  StatusNote* note_;
  bool busy_ = false;
  bool loading_ = false;
  // The memo file holds exactly the editor's text, so a report filed into
  // the memo need only add its own bytes to the file.
  bool fileHoldsText_ = false;
  // Filed while the memo was read or written.
  QString waitingText_;
  // The memo's own, so that its reads and writes never wait for, nor hold
  // up, the toolkit's work on the global pool; it ends with the page, once a
  // cancelled load has stopped.
  QThreadPool pool_;
  QFutureWatcher<std::shared_ptr<LoadedMemo>> loader_;
  std::shared_ptr<std::atomic_bool> cancelled_ = std::make_shared<std::atomic_bool>(false);
};

}  // namespace zanpo::app
