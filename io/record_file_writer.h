#pragma once
// Changing the draw-record file, by one rule for every change (an update, an
// import, 恢复): the history as it was before the change becomes the backup,
// so that 恢复 steps back over the last change; 恢复 is such a change too,
// the two files trading places, so that a second 恢复 undoes the first. The
// backup stays as it is only when it holds a draw that neither the history
// before the change nor the one after holds (as after a 恢复, when it is the
// newer history); a change that would then drop a draw of the history before
// it is not made. So no sequence of changes loses a draw.
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "core/records/record_file.h"

namespace zanpo {

// Far above any real history (a few hundred KiB); a longer record file is
// unreadable, and so never copied to the backup.
inline constexpr qint64 kMaxRecordFileBytes = 64 * 1024 * 1024;

// What a change does with the backup.
enum class BackupFate {
  Refreshed,  // becomes the record file as it was before the change
  Kept,       // stays as it is (also when there is no record file to keep)
  Neither,    // each way a draw would be lost: the change is not made
};

enum class RecordChange { Made, Failed, WouldLoseDraws };

class RecordFiles {
 public:
  // `key`: the raw cipher key (see recordKey).
  RecordFiles(QString path, QString backupPath, std::string key);

  // Where a change keeps the record file as it was until the backup holds
  // it; there only while a change runs, or after one was cut short.
  QString pendingPath() const { return backupPath_ + QStringLiteral(".new"); }

  // Finishes a change that a crash cut short, or drops what it left when it
  // had not yet begun to change anything. Every change starts with it; so
  // does every look at both files.
  void settle() const;

  // `current`: the record file's bytes before the change, nothing when there
  // is no record file. An unreadable backup counts as holding draws that no
  // other file holds. Lines dated after `latestDate` ("YYYYMMDD") are no
  // draws to keep.
  BackupFate fateOf(const std::optional<QByteArray>& current, const QByteArray& next,
                    std::string_view latestDate) const;
  // The record file becomes `next`, the backup as `fate` says. False with
  // Neither, or when a write failed; the files are then as they were, save
  // when putting the record file back failed too: the pending copy then
  // stays, and the next settle completes the change.
  bool change(const std::optional<QByteArray>& current, const QByteArray& next, BackupFate fate) const;

  // The lines, each ended by CR LF, enciphered, in place of the record file,
  // after settle and fateOf. Failed also when the record file is unreadable.
  RecordChange writeLines(const RecordLines& lines, std::string_view latestDate) const;

 private:
  QString path_;
  QString backupPath_;
  std::string key_;
};

}  // namespace zanpo
