// The lock itself: the system's lock on the open file (flock).
#include "io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace zanpo {
namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

FileLock::Attempt FileLock::tryLock() {
  if (fd_ >= 0) return Attempt::Taken;
  const QByteArray path = QFile::encodeName(path_);
  for (;;) {
    // Not inherited: a program started meanwhile must not hold it.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Attempt::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      ::close(fd);
      return held ? Attempt::HeldElsewhere : Attempt::Unavailable;
    }
    // The holder before deletes the file as it lets go: a lock on the file
    // it deleted guards nothing, so the file under the name is locked anew.
    struct stat locked {};
    struct stat named {};
    if (::fstat(fd, &locked) == 0 && ::stat(path.constData(), &named) == 0 && sameFile(locked, named)) {
      fd_ = fd;
      return Attempt::Taken;
    }
    ::close(fd);
  }
}

// Deleted while still locked, so that no one locks the name in between and
// then finds it gone.
void FileLock::unlock() {
  if (fd_ < 0) return;
  ::unlink(QFile::encodeName(path_).constData());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace zanpo
