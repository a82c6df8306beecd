#include "io/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <optional>

#include "io/file_facts.h"

namespace zanpo {

std::optional<QString> finalTarget(QString path) {
  constexpr int kMaxLinks = 40;  // as the kernel allows
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    path = info.symLinkTarget();
  }
  return std::nullopt;
}

namespace {

RenameFault& renameFault() {
  static RenameFault fails;
  return fails;
}

}  // namespace

bool isReadOnlyFile(const QString& path) {
  const std::optional<QString> target = finalTarget(path);
  if (!target) return false;
  const FileFacts facts = factsOf(*target);
  return facts.exists && facts.regular && !facts.userMayWrite;
}

bool replaceFile(const QString& from, const QString& to) {
  if (renameFault() && renameFault()(to)) return false;
  std::error_code error;
  std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
  return !error;
}

void setRenameFaultForTesting(RenameFault fails) { renameFault() = std::move(fails); }

namespace {

// What goes into the temporary file: true when it was written whole.
using Fill = std::function<bool(QFileDevice& temp)>;

bool replaceAtomically(const QString& path, const Fill& fill) {
  const std::optional<QString> target = finalTarget(path);
  if (!target) return false;
  const FileFacts facts = factsOf(*target);
  if (facts.exists && (!facts.regular || !facts.userMayWrite)) return false;
  // Beside the target, so that the rename stays within one file system, and
  // under a short name of its own: the target's name with anything added
  // could pass the longest name the file system allows.
  QTemporaryFile temp(QFileInfo(*target).dir().filePath(QStringLiteral("zanpo-XXXXXX.part")));
  if (!temp.open()) return false;
  // A temporary file is private to its owner; the file it replaces keeps its
  // own mode, a new one gets the usual one.
  if (!setPermissions(temp, facts.exists ? std::optional(facts.permissions) : std::nullopt)) return false;
  if (!fill(temp) || !temp.flush()) return false;
  // The temporary file must be on disk before its name takes the place of
  // the old file, or a crash could leave the new name with no content.
  if (!syncToDisk(temp)) return false;
  temp.close();
  if (!replaceFile(temp.fileName(), *target)) return false;  // temp is removed on return
  temp.setAutoRemove(false);
  return true;
}

}  // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
  return replaceAtomically(path, [&](QFileDevice& temp) { return temp.write(bytes) == bytes.size(); });
}

bool writeCopyAtomically(const QString& path, const QString& copied, const QByteArray& added) {
  const FileFacts facts = factsOf(copied);
  const bool exists = facts.exists;
  // Opening a pipe or a device would wait or never end.
  if (exists && !facts.regular) return false;
  return replaceAtomically(path, [&](QFileDevice& temp) {
    if (exists) {
      QFile source(copied);
      if (!source.open(QIODevice::ReadOnly)) return false;
      constexpr qint64 kPiece = qint64{1} << 20;
      QByteArray piece(kPiece, Qt::Uninitialized);
      for (qint64 read; (read = source.read(piece.data(), kPiece)) != 0;)
        if (read < 0 || temp.write(piece.constData(), read) != read) return false;
    }
    return temp.write(added) == added.size();
  });
}

}  // namespace zanpo
