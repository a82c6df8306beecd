#include "io/read_file.h"

#include <QFile>
#include <new>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zanpo {
namespace {

ReadFault& readFault() {
  static ReadFault fails;
  return fails;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileRead unreadable(FileRead::Problem problem) { return {FileRead::Outcome::Unreadable, {}, problem}; }

}  // namespace

void setReadFaultForTesting(ReadFault fails) { readFault() = std::move(fails); }

FileRead readFile(const QString& path, qint64 maxBytes) {
  // Non-blocking, so that opening a FIFO returns at once and can be refused.
  const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return errno == ENOENT ? FileRead{} : unreadable(FileRead::Problem::ReadFailed);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return unreadable(FileRead::Problem::ReadFailed);
  if (!S_ISREG(status.st_mode)) return unreadable(FileRead::Problem::NotARegularFile);
  if (status.st_size > maxBytes) return unreadable(FileRead::Problem::TooLarge);
  if (readFault() && readFault()(path)) return unreadable(FileRead::Problem::ReadFailed);
  try {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(status.st_size));
    char chunk[1 << 16];
    for (;;) {
      const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return unreadable(FileRead::Problem::ReadFailed);
      if (got == 0) break;
      // A file that grows while it is read is held to the same bound.
      if (bytes.size() + got > maxBytes) return unreadable(FileRead::Problem::TooLarge);
      bytes.append(chunk, got);
    }
    return {FileRead::Outcome::Read, std::move(bytes)};
  } catch (const std::bad_alloc&) {
    return unreadable(FileRead::Problem::TooLarge);
  }
}

}  // namespace zanpo
