#pragma once
// Page 备忘录: the player's notebook, its font, its date stamp, its file with
// the optional dated backup, and the context menu that hands numbers to the
// picking page.
#include <QWidget>

#include "io/memo_file.h"
#include "io/settings_file.h"

class QCheckBox;
class QFontDialog;
class QMenu;
class QPlainTextEdit;

namespace zanpo::app {

class StatusNote;

class MemoPage : public QWidget {
  Q_OBJECT
 public:
  MemoPage(SettingsFile settings, MemoFile memo, QWidget* parent);

  // Memo font, colour and backup box from the settings, then the text.
  void load();
  // False when the memo file could not be written; the note says which.
  bool save();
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

  SettingsFile settings_;
  MemoFile memo_;
  QPlainTextEdit* editor_;
  QCheckBox* autoBackup_;
  QFontDialog* fontDialog_;
  QMenu* menu_ = nullptr;
  QColor colour_;
  StatusNote* note_;
};

}  // namespace zanpo::app
