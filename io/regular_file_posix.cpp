#include "io/regular_file.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zanpo {

RegularFile::RegularFile(const QString& path) : RegularFile(QFile::encodeName(path)) {}

RegularFile::RegularFile(const QByteArray& nativePath) {
  // Non-blocking, so that opening a FIFO returns at once and can be refused;
  // not inherited by a program started meanwhile.
  handle_ = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle_ < 0) {
    opened_ = errno == ENOENT ? Opened::Missing : Opened::Failed;
    return;
  }
  struct stat status {};
  if (::fstat(handle_, &status) != 0) return;
  if (!S_ISREG(status.st_mode)) {
    opened_ = Opened::NotRegular;
    return;
  }
  opened_ = Opened::Yes;
  size_ = qint64(status.st_size);
}

RegularFile::~RegularFile() {
  if (handle_ >= 0) ::close(handle_);
}

qint64 RegularFile::read(char* into, qint64 most) {
  for (;;) {
    const ssize_t got = ::read(handle_, into, std::size_t(most));
    if (got < 0 && errno == EINTR) continue;
    return got < 0 ? -1 : qint64(got);
  }
}

}  // namespace zanpo
