#include "io/atomic_file.h"

#include <QFile>
#include <QTemporaryFile>
#include <filesystem>

#include <unistd.h>

namespace zanpo {
namespace {

RenameFault& renameFault() {
  static RenameFault fails;
  return fails;
}

}  // namespace

bool replaceFile(const QString& from, const QString& to) {
  if (renameFault() && renameFault()(to)) return false;
  std::error_code error;
  std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
  return !error;
}

void setRenameFaultForTesting(RenameFault fails) { renameFault() = std::move(fails); }

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
  QTemporaryFile temp(path + QStringLiteral(".XXXXXX.part"));
  if (!temp.open()) return false;
  // A temporary file is private to its owner; the file it replaces keeps its
  // own permissions, a new one gets the usual ones.
  temp.setPermissions(QFile::exists(path) ? QFile::permissions(path)
                                          : QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther);
  if (temp.write(bytes) != bytes.size() || !temp.flush()) return false;
  // The temporary file must be on disk before its name takes the place of
  // the old file, or a crash could leave the new name with no content.
  if (::fsync(temp.handle()) != 0) return false;
  temp.close();
  if (!replaceFile(temp.fileName(), path)) return false;  // temp is removed on return
  temp.setAutoRemove(false);
  return true;
}

}  // namespace zanpo
