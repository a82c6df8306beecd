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
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/records/record_file.h"
#include "io/read_file.h"

namespace zanpo {

// Far above any real history (a few hundred KiB); a longer record file is
// unreadable, and so never copied to the backup.
inline constexpr qint64 kMaxRecordFileBytes = 64 * 1024 * 1024;

// The lines, each ended by CR LF, enciphered with `key`: a record file.
QByteArray recordFileBytes(const RecordLines& lines, std::string_view key);

// What a change does with the backup.
enum class BackupFate {
  Refreshed,  // becomes the record file as it was before the change
  Kept,       // stays as it is (also when there is no record file to keep)
  Neither,    // each way a draw would be lost: the change is not made
};

enum class RecordChange {
  Made,            // written, or the file held the bytes already
  Failed,          // a write failed, or the plan declined; the files are as they were
  WouldLoseDraws,  // BackupFate::Neither; nothing written
  ReadOnly,        // the record file or its backup may not be written
  Busy,            // another writer held the history the whole while
};

// What a change makes of the record file as it stands: the bytes to put in
// its place, with what becomes of the backup; no bytes when the plan
// declines (it keeps its reasons).
struct PlannedChange {
  std::optional<QByteArray> next;
  BackupFate fate = BackupFate::Kept;
};
using ChangePlan = std::function<PlannedChange(const FileRead& current)>;
// The history's lines to write in place of those held; nothing to decline.
using LinesPlan = std::function<std::optional<RecordLines>(const RecordLines& history)>;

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

  // Every change of the history, one at a time: in this program and in any
  // other copy sharing the files, under the history's lock; the plan is made
  // over the record file as it stands (after settle), and its bytes go only
  // over the file it was made over. A writer that takes no lock and changes
  // the file meanwhile makes it read and planned again.
  RecordChange run(const ChangePlan& plan) const;

  // The plan's lines, each ended by CR LF, enciphered, in place of the
  // record file, the backup as fateOf says. Failed when the record file is
  // unreadable or the plan declines.
  RecordChange writeOver(const LinesPlan& plan, std::string_view latestDate) const;

  // Tests put a small cap here instead of kMaxRecordFileBytes.
  void setMaxBytes(qint64 maxBytes) { maxBytes_ = maxBytes; }

 private:
  QString path_;
  QString backupPath_;
  std::string key_;
  qint64 maxBytes_ = kMaxRecordFileBytes;
};

}  // namespace zanpo
