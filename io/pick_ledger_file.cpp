#include "io/pick_ledger_file.h"

#include <QDeadlineTimer>

#include "io/atomic_file.h"
#include "io/file_lock.h"
#include "io/read_file.h"

namespace zanpo {
namespace {

// Far above the few kilobytes of a lifetime of picks.
constexpr qint64 kMaxLedgerBytes = 16 * 1024 * 1024;
// Another copy holds the lock for the moment of one small read and write.
constexpr int kLockWaitMs = 5000;

}  // namespace

PickLedgerFile::PickLedgerFile(ProgramDir directory) : directory_(std::move(directory)) {}

QString PickLedgerFile::path() const { return directory_.file(kFileName); }

PickLedgerFile::Loaded PickLedgerFile::loadMarked(const RecordLines& history) const {
  // Read and written back under the lock, so that a pick that another copy
  // saves meanwhile is not written over with the marks.
  const FileLockHolder lock(FileLock::besideFile(path()), QDeadlineTimer(kLockWaitMs));
  return loadMarkedLocked(history, lock.locked());
}

PickLedgerFile::Loaded PickLedgerFile::loadMarkedLocked(const RecordLines& history, bool mayWrite) const {
  const FileRead file = readFile(directory_.fileToRead(kFileName), kMaxLedgerBytes);
  if (file.outcome == FileRead::Outcome::Missing) return {};
  if (file.unreadable()) return {{}, false};
  ReadLedger read = parseLedgerCsv(std::string_view(file.bytes.constData(), std::size_t(file.bytes.size())));
  Loaded loaded{std::move(read.entries), read.unreadableRows == 0};
  if (markFromHistory(loaded.entries, history) && loaded.writable && mayWrite)
    writeFileAtomically(path(), QByteArray::fromStdString(ledgerCsv(loaded.entries)));
  return loaded;
}

PickLedgerFile::Saved PickLedgerFile::record(LedgerEntry pick, const RecordLines& history) const {
  // Two copies of the program sharing the file through links save picks at
  // the same moment: each adds its pick to what the other wrote.
  const FileLockHolder lock(FileLock::besideFile(path()), QDeadlineTimer(kLockWaitMs));
  if (!lock.locked()) return Saved::Failed;
  Loaded loaded = loadMarkedLocked(history, true);
  if (!loaded.writable) return Saved::Refused;
  // Saving again cannot help until the player changes the file.
  if (isReadOnlyFile(path())) return Saved::ReadOnly;
  recordPick(loaded.entries, std::move(pick));
  markFromHistory(loaded.entries, history);
  return writeFileAtomically(path(), QByteArray::fromStdString(ledgerCsv(loaded.entries))) ? Saved::Written
                                                                                             : Saved::Failed;
}

}  // namespace zanpo
