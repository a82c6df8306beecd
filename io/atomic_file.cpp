#include "io/atomic_file.h"

#include <QFile>
#include <QTemporaryFile>
#include <filesystem>

#include <unistd.h>

namespace zanpo {
namespace {

bool renameReplacing(const QString& from, const QString& to) {
  std::error_code error;
  std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
  return !error;
}

RenameFunction& renameFunction() {
  static RenameFunction rename = renameReplacing;
  return rename;
}

}  // namespace

bool replaceFile(const QString& from, const QString& to) { return renameFunction()(from, to); }

void setRenameFunctionForTesting(RenameFunction rename) {
  renameFunction() = rename ? std::move(rename) : RenameFunction(renameReplacing);
}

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
