#include "io/file_set_swap.h"

#include <QFile>
#include <QFileInfo>

#include "io/atomic_file.h"

namespace zanpo {
namespace {

QString backupOf(const QString& path) { return path + QStringLiteral(".bak"); }

bool exists(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

}  // namespace

bool FileSetSwap::apply() {
  for (const FileReplacement& file : set_) {
    if (!exists(file.place)) continue;
    QFile::remove(backupOf(file.place));
    if (!replaceFile(file.place, backupOf(file.place))) {
      undo();
      return false;
    }
    keptAside_.push_back(file.place);
  }
  for (const FileReplacement& file : set_) {
    if (!replaceFile(file.newFile, file.place)) {
      undo();
      return false;
    }
    placed_.push_back(file.place);
  }
  return true;
}

void FileSetSwap::undo() {
  for (const QString& place : placed_) QFile::remove(place);
  for (const QString& place : keptAside_) replaceFile(backupOf(place), place);
  placed_.clear();
  keptAside_.clear();
}

}  // namespace zanpo
