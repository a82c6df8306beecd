#include "io/memo_file.h"

#include <QFileInfo>

#include "io/atomic_file.h"
#include "io/file_lock.h"
#include "io/gb18030_qt.h"

namespace zanpo {
namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");
// Another copy's save of a large memo holds the lock while it writes.
constexpr int kLockWaitMs = 60000;

}  // namespace

MemoFile::MemoFile(ProgramDir directory) : directory_(std::move(directory)) {}

QString MemoFile::path() const { return directory_.file(kFileName); }

QString MemoFile::backupPath(const LocalDateTime& moment) const {
  const QString name = QStringLiteral("备忘录(") + QString::fromStdString(dateTimeText(moment)) +
                       QStringLiteral("--备份).txt");
  return directory_.file(name);
}

MemoFile::Loaded MemoFile::load() {
  // Locked, so that the stamp is that of the bytes read.
  const FileLockHolder lock(FileLock::besideFile(path()), QDeadlineTimer(kLockWaitMs));
  known_ = stampOf(path());
  FileRead file = readFile(directory_.fileToRead(kFileName));
  unreadable_ = file.unreadable();
  if (file.outcome != FileRead::Outcome::Read) return {file.outcome, {}};
  if (file.bytes.size() > kMaxEditableBytes) {
    readOnly_ = true;
    return {FileRead::Outcome::Read, {}, std::make_shared<MemoLines>(std::move(file.bytes))};
  }
  if (file.bytes.startsWith(kUtf8ByteOrderMark)) {
    // Saved as GB18030 from now on, so the file will not come back the same.
    keepOriginal_ = true;
    return {FileRead::Outcome::Read, QString::fromUtf8(file.bytes.mid(kUtf8ByteOrderMark.size()))};
  }
  std::optional<QString> text = fromGb18030(file.bytes);
  if (!text) {
    unreadable_ = true;
    return {FileRead::Outcome::Unreadable, {}};
  }
  // Invalid bytes decode to U+FFFD, which would be written back differently.
  if (text->contains(QChar::ReplacementCharacter) && toGb18030(*text) != file.bytes) keepOriginal_ = true;
  return {FileRead::Outcome::Read, std::move(*text)};
}

bool MemoFile::copyOriginal() {
  const FileRead original = readFile(directory_.fileToRead(kFileName));
  if (original.outcome == FileRead::Outcome::Missing) return true;  // nothing left to keep
  if (original.unreadable()) return false;
  QString target = directory_.file(kOriginalName);
  for (int n = 2; QFileInfo(target).exists() || QFileInfo(target).isSymLink(); ++n)
    target = directory_.file(QStringLiteral("备忘录(原文件%1).txt").arg(n));
  if (!writeFileAtomically(target, original.bytes)) return false;
  originalPath_ = target;
  return true;
}

MemoFile::Saved MemoFile::save(const QString& text, bool backup, const LocalDateTime& now, bool replaceChanged) {
  if (unreadable_) return Saved::RefusedUnreadable;
  if (readOnly_) return Saved::RefusedReadOnly;
  const std::optional<QByteArray> bytes = toGb18030(text);
  if (!bytes) return Saved::Failed;
  const FileLockHolder lock(FileLock::besideFile(path()), QDeadlineTimer(kLockWaitMs));
  if (!lock.locked()) return Saved::Failed;
  if (!replaceChanged && stampOf(path()) != known_) return Saved::RefusedChangedOnDisk;
  const bool keptNow = keepOriginal_;
  if (keepOriginal_) {
    if (!copyOriginal()) return Saved::Failed;
    keepOriginal_ = false;
  }
  if (backup) {
    // A copy rather than a rename: the memo file must stay in place until
    // the new text has replaced it whole.
    const QString backupFile = backupPath(now);
    const FileRead current = readFile(directory_.fileToRead(kFileName));
    if (!QFileInfo::exists(backupFile) && current.outcome == FileRead::Outcome::Read)
      writeFileAtomically(backupFile, current.bytes);
  }
  if (!writeFileAtomically(path(), *bytes)) return Saved::Failed;
  known_ = stampOf(path());
  return keptNow && !originalPath_.isEmpty() ? Saved::WrittenOriginalKept : Saved::Written;
}

MemoFile::Saved MemoFile::append(const QByteArray& bytes, bool backup, const LocalDateTime& now) {
  if (unreadable_) return Saved::RefusedUnreadable;
  if (!readOnly_ && keepOriginal_) return Saved::NeedsWholeSave;
  const FileLockHolder lock(FileLock::besideFile(path()), QDeadlineTimer(kLockWaitMs));
  if (!lock.locked()) return Saved::Failed;
  // An editable memo adds to its file only while that holds what the editor
  // shows; a large memo's bytes are carried over as they are now, never
  // decoded, so nothing written to it since it was loaded is lost.
  if (!readOnly_ && stampOf(path()) != known_) return Saved::NeedsWholeSave;
  // Copied a piece at a time into the new file, never read whole: adding
  // costs about what writing the file costs.
  const QString current = directory_.fileToRead(kFileName);
  const QString backupFile = backupPath(now);
  if (backup && QFileInfo(current).isFile() && !QFileInfo::exists(backupFile))
    writeCopyAtomically(backupFile, current, {});
  if (!writeCopyAtomically(path(), current, bytes)) return Saved::Failed;
  known_ = stampOf(path());
  return Saved::Written;
}

}  // namespace zanpo
