#include "io/file_facts.h"

#include <QFile>
#include <QFileDevice>

#include <sys/stat.h>
#include <unistd.h>

namespace zanpo {

FileFacts factsOf(const QString& path) {
  struct stat status {};
  const QByteArray name = QFile::encodeName(path);
  if (::stat(name.constData(), &status) != 0) return {};
  constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  return {true, S_ISREG(status.st_mode),
          (status.st_mode & kAnyWrite) != 0 && ::access(name.constData(), W_OK) == 0, unsigned(status.st_mode & 07777)};
}

bool setPermissions(QFileDevice& file, std::optional<unsigned> permissions) {
  constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
  return ::fchmod(file.handle(), permissions ? mode_t(*permissions) : kNewFileMode) == 0;
}

bool syncToDisk(QFileDevice& file) { return ::fsync(file.handle()) == 0; }

}  // namespace zanpo
