#pragma once
// The memo file "备忘录.txt": loaded once at start, saved whole, with an
// optional dated backup of the previous file.
#include <QString>

#include "core/text/date_time_text.h"
#include "io/program_dir.h"

namespace zanpo {

class MemoFile {
 public:
  static constexpr const char* kFileName = "备忘录.txt";

  explicit MemoFile(ProgramDir directory);

  // The memo text; empty when the file is missing or unreadable.
  QString load() const;

  // Writes `text` (as GB18030, nothing added) in place of the memo file. With
  // `backup`, the file as it was is first kept as
  // "备忘录(<date-time text of now>--备份).txt"; when there is no file yet or a
  // backup of that second exists already, no backup is made and the save goes
  // on. False when the memo file could not be written: the previous file is
  // then untouched.
  bool save(const QString& text, bool backup, const LocalDateTime& now) const;

  QString path() const;
  QString backupPath(const LocalDateTime& moment) const;

 private:
  ProgramDir directory_;
};

}  // namespace zanpo
