#include "io/file_stamp.h"

#include <sys/stat.h>

#include <QFile>

namespace zanpo {

FileStamp stampOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return {true, quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
          qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

}  // namespace zanpo
