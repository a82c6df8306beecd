#pragma once
// One running copy of the program per program directory, as desktop
// programs have it: the copy that holds the lock "Zanpo.lock" of the
// directory runs; a later start asks it, over a local socket named after
// the directory, to come to the front, and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>

#include "io/file_lock.h"

namespace zanpo {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kLockName = "Zanpo.lock";
  // How long a start waits for a copy that holds the lock but does not
  // answer (one that is ending) before it gives up.
  static constexpr int kWaitForEndingCopyMs = 5000;

  explicit SingleInstance(const QString& directory, QObject* parent = nullptr);

  // True when this process is now the directory's running copy, or when the
  // lock file cannot be made at all (the program runs rather than refuse
  // to). False when another copy runs: it has been asked to come to the
  // front.
  bool claim();
  // Lets the next copy run, before this process has ended: the new
  // program of an update starts as the window ends.
  void release();

 signals:
  // A later start in the same directory asked this copy to come to the front.
  void anotherStartAsked();

 private:
  bool askRunningCopy();
  void listen();

  QString serverName_;
  QLocalServer server_;
  FileLock lock_;
};

}  // namespace zanpo
