#pragma once
// Page 更新 (index 9, reached by no navigation button): the newer build that
// the version check found, its notes, and the download of the new build
// with its progress, or, in a program that the package manager updates, the
// word to update through it. The Updater behind it decides what is trusted
// and what the swap at the window's end installs.
#include <QByteArray>
#include <QString>
#include <QWidget>

#include "io/http.h"
#include "io/updater.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zanpo::app {

inline constexpr int kUpdatePageIndex = 9;

// What an update replaces and whose signature it must carry.
struct UpdateTrust {
  QString runningExecutable;
  QByteArray publicKey;
  // False for a program that the system's package manager installed and
  // updates: a newer build is told of, never downloaded.
  bool selfUpdate = true;
  // This program's own file and the key built into it.
  static UpdateTrust ofThisProgram(bool selfUpdate = true);
};

class UpdatePage : public QWidget {
  Q_OBJECT
 public:
  UpdatePage(const ProgramDir& dir, const QString& server, const UpdateTrust& trust, QWidget* parent);

  // Asks the server for its version file; a newer build fills the page and
  // emits newerBuildOffered. Never blocks.
  void checkVersion();
  // Run as the window ends: a download verified in this run is installed and
  // started, any other update file deleted.
  void swapAtExit();
  // Whether the window may end: not when this run's verified download can
  // no longer be installed (changed on disk, or its name taken); the user
  // is told here then, the files are gone, and installFailed is emitted.
  bool mayEnd();
  // The close that a verified download asked for was refused: the file waits
  // for the next close.
  void showWaitingForClose();

 signals:
  void newerBuildOffered();
  void cancelled();
  void downloadStarted();
  void downloadFailed();
  void downloadVerified();
  void installFailed();

 private:
  void offer(const QString& buildDate, const QStringList& notes);
  void startDownload();
  void finishDownload(Updater::DownloadResult result);
  // The download is gone for `why`; the user may download again or cancel.
  void showDownloadGone(const char* why);
  void refreshProgress();

  Http http_;
  Updater updater_;
  bool selfUpdate_;
  QLabel* newest_;
  QLabel* current_;
  QPlainTextEdit* notes_;
  QPushButton* download_;
  QPushButton* cancel_;
  QProgressBar* bar_;
  QLabel* percent_;
  QLabel* message_;
  QTimer* progressTimer_;
  qint64 received_ = 0;
  qint64 total_ = 0;
};

}  // namespace zanpo::app
