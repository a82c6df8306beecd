#pragma once
// A lock that one process at a time holds on a lock file: the system's own
// lock on the open file (flock), so it ends with its holder however that
// ends, and it is held against other threads of the same process too. The
// file is deleted when the lock is let go; one left by a killed holder is
// taken over.
//
// A lock file that only names its process (QLockFile) counts as stale to a
// program whose executable has another name than the holder's, and a
// program directory holds two once an update has run ("Zanpo.bak" and the
// new build's name): both would write at once.
#include <QDeadlineTimer>
#include <QString>

namespace zanpo {

class FileLock {
 public:
  explicit FileLock(QString path) : path_(std::move(path)) {}
  ~FileLock() { unlock(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The lock of `file`: ".lock" appended to the file that a write of it
  // replaces, the end of its symbolic links, so that program directories
  // sharing one file through links share its lock too.
  static QString besideFile(const QString& file);

  enum class Attempt { Taken, HeldElsewhere, Unavailable };
  // At once; Unavailable when the lock file cannot be made or locked at all.
  Attempt tryLock();
  // Tries until `deadline`; true once taken.
  bool lock(QDeadlineTimer deadline);
  void unlock();

 private:
  QString path_;
  int fd_ = -1;
};

// The lock of `path` for a scope, when lock() took it by the deadline.
class FileLockHolder {
 public:
  FileLockHolder(const QString& path, QDeadlineTimer deadline) : lock_(path), locked_(lock_.lock(deadline)) {}
  bool locked() const { return locked_; }

 private:
  FileLock lock_;
  bool locked_;
};

}  // namespace zanpo
