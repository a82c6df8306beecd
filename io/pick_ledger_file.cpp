#include "io/pick_ledger_file.h"

#include "io/atomic_file.h"
#include "io/read_file.h"

namespace zanpo {
namespace {

// Far above the few kilobytes of a lifetime of picks.
constexpr qint64 kMaxLedgerBytes = 16 * 1024 * 1024;

}  // namespace

PickLedgerFile::PickLedgerFile(ProgramDir directory) : directory_(std::move(directory)) {}

QString PickLedgerFile::path() const { return directory_.file(kFileName); }

PickLedgerFile::Loaded PickLedgerFile::loadMarked(const RecordLines& history) const {
  const FileRead file = readFile(directory_.fileToRead(kFileName), kMaxLedgerBytes);
  if (file.outcome == FileRead::Outcome::Missing) return {};
  if (file.unreadable()) return {{}, false};
  ReadLedger read = parseLedgerCsv(std::string_view(file.bytes.constData(), std::size_t(file.bytes.size())));
  Loaded loaded{std::move(read.entries), read.unreadableRows == 0};
  if (markFromHistory(loaded.entries, history) && loaded.writable)
    writeFileAtomically(path(), QByteArray::fromStdString(ledgerCsv(loaded.entries)));
  return loaded;
}

PickLedgerFile::Saved PickLedgerFile::record(LedgerEntry pick, const RecordLines& history) const {
  Loaded loaded = loadMarked(history);
  if (!loaded.writable) return Saved::Refused;
  recordPick(loaded.entries, std::move(pick));
  markFromHistory(loaded.entries, history);
  return writeFileAtomically(path(), QByteArray::fromStdString(ledgerCsv(loaded.entries))) ? Saved::Written
                                                                                             : Saved::Failed;
}

}  // namespace zanpo
