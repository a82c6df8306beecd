#pragma once
// The ledger of real picks, "挑码记录.csv" in the program directory: read
// whole, written whole and atomically. A file that could not be read, or
// that holds rows which are no entry (a hand edit gone wrong), is never
// written over: the player's record is worth more than the next mark.
#include <QString>
#include <vector>

#include "core/backtest/pick_ledger.h"
#include "io/program_dir.h"

namespace zanpo {

class PickLedgerFile {
 public:
  static constexpr const char* kFileName = "挑码记录.csv";

  explicit PickLedgerFile(ProgramDir directory);

  struct Loaded {
    std::vector<LedgerEntry> entries;  // those that could be read
    bool writable = true;
  };
  // The ledger with every entry whose draw the history holds marked; the
  // marks are written back when any is new and the file may be written. A
  // missing file is an empty ledger.
  Loaded loadMarked(const RecordLines& history) const;

  enum class Saved { Written, Failed, Refused, ReadOnly };
  // Adds the pick, or puts it in place of an earlier pick for the same
  // draw, then writes the file. Refused when the file may not be written
  // over (rows it cannot read), ReadOnly when the system does not let it be
  // written; on all but Written the file is as it was.
  Saved record(LedgerEntry pick, const RecordLines& history) const;

  QString path() const;

 private:
  // The ledger as loadMarked gives it; the marks are written back only when
  // `mayWrite`, i.e. the caller holds the lock.
  Loaded loadMarkedLocked(const RecordLines& history, bool mayWrite) const;

  ProgramDir directory_;
};

}  // namespace zanpo
