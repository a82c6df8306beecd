#pragma once
// Page 备忘录: the player's notebook, its font, its date stamp, its file with
// the optional dated backup, and the context menu that hands numbers to the
// picking page.
#include <QWidget>

#include "app/question.h"
#include "io/memo_file.h"
#include "io/settings_file.h"

class QCheckBox;
class QMenu;
class QPlainTextEdit;

namespace zanpo::app {

class MemoFontDialog;
class StatusNote;

class MemoPage : public QWidget {
  Q_OBJECT
 public:
  // `question` asks before a file that changed on disk is replaced.
  MemoPage(SettingsFile settings, MemoFile memo, Question question, QWidget* parent);

  // Memo font, colour and backup box from the settings, then the text. A
  // file that cannot be read leaves the memo empty, says so, and is never
  // replaced by a save.
  void load();
  // False when the memo file could not be written, or changed on disk since
  // it was loaded and the user would not have it replaced; the note says
  // which.
  bool save();
  // While the file is read or written, the memo can be neither saved nor
  // closed.
  bool isBusy() const { return busy_; }
  // Puts the text at the end of the memo; the caller saves.
  void appendText(const QString& text);
  bool isModified() const;

 signals:
  // The context menu's ★将所选号码在挑码面版上显示★ with the selected text.
  void showOnPickingPage(const QString& text);

 private:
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
  QCheckBox* autoBackup_;
  MemoFontDialog* fontDialog_ = nullptr;  // made on its first use: building one costs the start-up
  QMenu* menu_ = nullptr;
  QColor colour_;
  StatusNote* note_;
  bool busy_ = false;
};

}  // namespace zanpo::app
