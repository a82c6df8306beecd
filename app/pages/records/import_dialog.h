#pragma once
// 导入 on the records page: draws from the player's own tables (files picked
// in an open-file dialog, or results pasted from a web page or a chat) brought
// into the history. Nothing is written before the player has seen the preview
// (new draws, draws already there, conflicts with both versions and what
// differs marked, bad rows) and pressed 确定; a conflict overwrites the
// history's draw only when ticked. The preview follows the pasted text as it
// changes. Files and text are read, checked and merged off the window's thread.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/records/record_import.h"
#include "io/record_file_writer.h"

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QThreadPool;
class QTimer;

namespace zanpo {
class RecordStore;
}

namespace zanpo::app {

class PreviewTableModel;

// Asks which files to import: their paths, or none when the user cancels.
using OpenFilesDialog = std::function<QStringList(QWidget* parent)>;
QStringList askOpenFileNames(QWidget* parent);

class ImportDialog : public QDialog {
  Q_OBJECT
 public:
  ImportDialog(RecordStore& store, QThreadPool* pool, QWidget* parent);

  void setOpenFilesDialog(OpenFilesDialog dialog) { openFiles_ = std::move(dialog); }
  // Shows the dialog with nothing read yet.
  void start();

  PreviewTableModel* freshModel() const { return fresh_; }
  PreviewTableModel* conflictModel() const { return conflicts_; }
  PreviewTableModel* badModel() const { return bad_; }

  void reject() override;

  // What has been read and planned, as the preview shows it.
  struct Preview;

 signals:
  // The history as written, with how many draws came in and how many were
  // overwritten.
  void imported(std::shared_ptr<const zanpo::RecordLines> lines, int added, int replaced);
  // Nothing was written: Failed, or WouldLoseDraws (record_file_writer.h).
  void importFailed(zanpo::RecordChange why);

 private:
  void showNothingRead();
  void pastedChanged();
  void readFiles();
  void readPasted();
  void plan(std::function<std::vector<ImportSource>(QStringList& unreadable)> readSources);
  void showPreview(const Preview& preview);
  void updateConfirm();
  void confirm();
  void closeEvent(QCloseEvent* event) override;

  RecordStore& store_;
  QThreadPool* pool_;
  OpenFilesDialog openFiles_ = askOpenFileNames;
  std::shared_ptr<const std::vector<ImportSource>> sources_;
  bool readable_ = false;
  // The history changed between the preview and 确定: the next preview says so.
  bool stale_ = false;
  int generation_ = 0;
  std::vector<QString> conflictIds_;

  QPlainTextEdit* pasted_;
  QTimer* pasteSettled_;
  QLabel* summary_;
  QLabel* notes_;
  QGroupBox* freshBox_;
  QGroupBox* conflictBox_;
  QGroupBox* badBox_;
  PreviewTableModel* fresh_;
  PreviewTableModel* conflicts_;
  PreviewTableModel* bad_;
  QCheckBox* overwriteAll_;
  QCheckBox* goodRowsOnly_;
  QPushButton* openButton_;
  QPushButton* confirm_;
  QPushButton* cancel_;
  bool writing_ = false;
};

}  // namespace zanpo::app
