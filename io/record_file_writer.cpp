#include "io/record_file_writer.h"

#include <QFile>

#include "core/records/draws_not_held.h"
#include "io/atomic_file.h"
#include "io/file_lock.h"
#include "io/file_stamp.h"
#include "io/read_file.h"

namespace zanpo {
namespace {

RecordLines linesOf(const QByteArray& bytes, std::string_view key) { return readRecordFile(bytes.toStdString(), key); }

// Far longer than any change of a real history takes; a writer that holds
// the history longer is taken for stuck.
constexpr int kLockWaitMs = 60000;
// A writer that ignores the lock and keeps changing the file wins in the
// end: the change is given up rather than planned for ever.
constexpr int kPlanAttempts = 3;

}  // namespace

QByteArray recordFileBytes(const RecordLines& lines, std::string_view key) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  const std::string enciphered = recordCipher(std::move(text), key);
  return QByteArray(enciphered.data(), qsizetype(enciphered.size()));
}

RecordFiles::RecordFiles(QString path, QString backupPath, std::string key)
    : path_(std::move(path)), backupPath_(std::move(backupPath)), key_(std::move(key)) {}

// A change that refreshes the backup writes three files, each whole and
// renamed into place (see change): first the pending copy of the record file
// as it was, then the record file, then the backup. A crash leaves the
// pending copy with the record file either unchanged (the change had not
// begun: the copy goes) or changed (the backup is owed the copy: it gets it).
// A change never writes the bytes that are there already, so the two cannot
// be told apart wrongly.
void RecordFiles::settle() const {
  const FileRead pending = readFile(pendingPath(), maxBytes_);
  if (pending.outcome != FileRead::Outcome::Read) return;
  const FileRead current = readFile(path_, maxBytes_);
  // Without a record file to judge by, the copy stays where it is.
  if (current.outcome != FileRead::Outcome::Read) return;
  const bool begun = current.bytes != pending.bytes;
  if (begun && !writeFileAtomically(backupPath_, pending.bytes)) return;
  QFile::remove(pendingPath());
}

BackupFate RecordFiles::fateOf(const std::optional<QByteArray>& current, const QByteArray& next,
                               std::string_view latest) const {
  if (!current) return BackupFate::Kept;
  const FileRead backup = readFile(backupPath_, maxBytes_);
  if (backup.outcome == FileRead::Outcome::Missing) return BackupFate::Refreshed;
  const RecordLines was = linesOf(*current, key_);
  const RecordLines will = linesOf(next, key_);
  if (backup.outcome == FileRead::Outcome::Read) {
    const RecordLines kept = linesOf(backup.bytes, key_);
    if (everyDrawHeld(kept, {&was, &will}, latest)) return BackupFate::Refreshed;
    return everyDrawHeld(was, {&will, &kept}, latest) ? BackupFate::Kept : BackupFate::Neither;
  }
  return everyDrawHeld(was, {&will}, latest) ? BackupFate::Kept : BackupFate::Neither;
}

bool RecordFiles::change(const std::optional<QByteArray>& current, const QByteArray& next, BackupFate fate) const {
  // Nothing changes, and the step back stays where it was.
  if (current == next) return true;
  if (fate == BackupFate::Neither) return false;
  if (fate == BackupFate::Kept || !current) return writeFileAtomically(path_, next);
  // At every moment both histories stand whole in a file: the old one in the
  // record file until the pending copy holds it, the one the backup held in
  // the backup until then. The new record file follows; only then does the
  // backup take the old history, whose pending copy is dropped last. A crash
  // anywhere leaves what settle completes or drops.
  if (!writeFileAtomically(pendingPath(), *current)) return false;
  if (!writeFileAtomically(path_, next)) {
    QFile::remove(pendingPath());
    return false;
  }
  if (!writeFileAtomically(backupPath_, *current)) {
    // The record file goes back; should that fail too, the pending copy
    // stays for settle, which gives the backup what it is owed.
    if (writeFileAtomically(path_, *current)) QFile::remove(pendingPath());
    return false;
  }
  QFile::remove(pendingPath());
  return true;
}

RecordChange RecordFiles::run(const ChangePlan& plan) const {
  const FileLockHolder lock(FileLock::besideFile(path_), QDeadlineTimer(kLockWaitMs));
  if (!lock.locked()) return RecordChange::Busy;
  for (int attempt = 0; attempt < kPlanAttempts; ++attempt) {
    settle();
    const FileStamp stamp = stampOf(path_);
    const FileRead read = readFile(path_, maxBytes_);
    const std::optional<QByteArray> current =
        read.outcome == FileRead::Outcome::Read ? std::optional(read.bytes) : std::nullopt;
    const PlannedChange planned = plan(read);
    if (!planned.next) return RecordChange::Failed;
    if (current == planned.next) return RecordChange::Made;
    if (planned.fate == BackupFate::Neither) return RecordChange::WouldLoseDraws;
    const bool backupWritten = current && planned.fate == BackupFate::Refreshed;
    if (isReadOnlyFile(path_) || (backupWritten && isReadOnlyFile(backupPath_))) return RecordChange::ReadOnly;
    if (stampOf(path_) != stamp) continue;
    return change(current, *planned.next, planned.fate) ? RecordChange::Made : RecordChange::Failed;
  }
  return RecordChange::Busy;
}

RecordChange RecordFiles::writeOver(const LinesPlan& plan, std::string_view latestDate) const {
  return run([&](const FileRead& read) -> PlannedChange {
    if (read.unreadable()) return {};
    const std::optional<RecordLines> lines = plan(linesOf(read.bytes, key_));
    if (!lines) return {};
    QByteArray next = recordFileBytes(*lines, key_);
    const std::optional<QByteArray> current =
        read.outcome == FileRead::Outcome::Read ? std::optional(read.bytes) : std::nullopt;
    const BackupFate fate = fateOf(current, next, latestDate);
    return {std::move(next), fate};
  });
}

}  // namespace zanpo
