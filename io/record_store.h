#pragma once
// The draw-record file "开奖记录.Kiv" and its one backup "开奖记录.Kiv.bak":
// reading, updating from the maker's server, importing into it, and 恢复,
// which trades the two (see record_file_writer.h for the backup's rule).
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>

#include "core/records/history_extent.h"
#include "core/records/record_file.h"
#include "core/records/update_merge.h"
#include "io/online.h"
#include "io/program_dir.h"
#include "io/read_file.h"
#include "io/record_file_writer.h"

namespace zanpo {

class Http;


// The latest draw date a history may hold, "yyyymmdd": tomorrow, which
// leaves room for a server a time zone ahead of this machine. Updates and
// imports alike refuse later draws.
std::string latestDrawDate();

// The record file as read: its lines, or why it could not be read.
struct RecordRead {
  RecordLines lines;  // empty when the file is missing or unreadable
  FileRead::Problem problem = FileRead::Problem::None;

  bool unreadable() const { return problem != FileRead::Problem::None; }
};

// One of the two files 恢复 trades, as the question before it names them.
struct HistoryFileSide {
  FileRead::Outcome outcome = FileRead::Outcome::Missing;
  FileRead::Problem problem = FileRead::Problem::None;  // Unreadable
  HistoryExtent extent;                                 // Read
};

// How an update ended.
struct UpdateOutcome {
  enum class Result {
    Offline,           // kOffline; files unchanged
    Refused,           // kFetchFailed: no answer, empty, 1308 bytes or over the cap; files unchanged
    NotAHistory,       // `fault` says what is wrong with the answer; files unchanged
    LocalUnreadable,   // the record file cannot be read (`problem`); files unchanged
    WriteFailed,       // kWriteFailed; files unchanged
    ReadOnly,          // kReadOnly; files unchanged
    Busy,              // kBusy; files unchanged
    Replaced,          // the record file holds the answer merged into the history
                       // (update_merge.h); the page reloads and says kUpdated or
                       // kLatest after comparing the last draw
  };
  Result result = Result::Refused;
  HistoryFault fault;
  // Replaced: the merge's counts, and the draws kept in this machine's
  // version, for the player to choose.
  std::size_t added = 0;
  std::size_t keptLocal = 0;
  std::vector<DrawRetold> retold;
  FileRead::Problem problem = FileRead::Problem::None;
  // Replaced: the name the replaced file is kept under when it was no
  // history (the backup, or kDamagedName when a backup was there); else empty.
  QString setAsideAs;
};

class RecordStore : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kFileName = "开奖记录.Kiv";
  static constexpr const char* kBackupName = "开奖记录.Kiv.bak";
  // A record file that is no history, set aside by an update when the
  // backup is taken already.
  static constexpr const char* kDamagedName = "开奖记录.Kiv.damaged";
  static constexpr const char* kResourcePath = "/soft/kaijiangjilu.txt";
  // An answer of exactly this many bytes (up to its first zero byte) is the
  // server's known error answer.
  static constexpr int kRefusedLength = 1308;
  // A longer answer or record file is refused without being read further.
  static constexpr qint64 kMaxRecordBytes = kMaxRecordFileBytes;

  enum class RestoreResult {
    NoBackup,           // kNoBackup; files unchanged
    Unreadable,         // the backup cannot be read (`problem`); files unchanged
    CurrentUnreadable,  // the record file cannot be read (`problem`); files unchanged
    Failed,             // kRestoreFailed: a file may not be written; files unchanged
    ReadOnly,           // kReadOnly; files unchanged
    Busy,               // kBusy; files unchanged
    Restored,           // the two have traded places (with no record file, the
                        // backup's copy is the record file); the page says
                        // kRestoring while it reloads, then kRestored
  };
  Q_ENUM(RestoreResult)
  struct Restore {
    RestoreResult result;
    FileRead::Problem problem = FileRead::Problem::None;
  };

  RecordStore(ProgramDir directory, QString server, QString passPhrase, Http& http,
              std::function<bool()> isOnline = isProbablyOnline, QObject* parent = nullptr);

  QString path() const;
  QString backupPath() const;
  QString damagedPath() const;
  bool exists() const;
  // The record file read and deciphered; empty when missing. Only a regular
  // file up to the cap is read: a FIFO, a directory or a larger file is
  // unreadable, at once.
  RecordRead read() const;
  // Replaces the record file with the plan's lines, enciphered, by the
  // backup's rule; the plan is made over the history as it stands, one
  // change at a time (RecordFiles::run). Nothing is written unless Made.
  RecordChange change(const LinesPlan& plan);
  // The server's version in place of each of these draws that the history
  // still holds as the player was shown it; `taken` counts them.
  RecordChange takeFetched(const std::vector<DrawRetold>& chosen, std::size_t& taken);

  // Fetches the record file from the server. `checking` fires when the answer
  // has arrived, `updated` once at the end (at once when offline); the file
  // is written off the window's thread, as one change of the history
  // (RecordFiles::run). The backup follows the rule of every change; an
  // answer that is the file as it stands changes nothing. Only an answer
  // whose every line is a record line dated no later than tomorrow is taken,
  // and it is merged into the history (update_merge.h), so that no update
  // loses a draw. A current file that cannot be read is never replaced; one
  // that reads as no history at all does not stand in the way: it is kept
  // as the backup, or under kDamagedName when the backup holds draws that
  // the answer lacks.
  void update();
  // The backup and the record file as 恢复 would trade them.
  struct RestoreSides {
    HistoryFileSide backup;
    HistoryFileSide current;
  };
  RestoreSides restoreSides() const;
  // The backup and the record file trade places, written by the rules of
  // every write (a read-only file stays as it is, a symbolic link keeps
  // pointing at the file written); a second restore undoes the first.
  Restore restore();
  // Tests put a small cap here instead of sending 64 MiB.
  void setMaxRecordBytes(qint64 maxBytes) {
    maxRecordBytes_ = maxBytes;
    files_.setMaxBytes(maxBytes);
  }

 signals:
  void checking();
  void updated(const zanpo::UpdateOutcome& outcome);
  // The history was written (by an update, an import, 恢复 or the server's
  // version taken), from whichever thread wrote it: every page that holds
  // lines read before reads them again when it next needs them.
  void changed();

 private:
  UpdateOutcome store(bool fetched, const QByteArray& answer);
  HistoryFileSide sideOf(const QString& path) const;

  ProgramDir directory_;
  QString server_;
  std::string key_;
  RecordFiles files_;
  Http& http_;
  std::function<bool()> isOnline_;
  qint64 maxRecordBytes_ = kMaxRecordBytes;
  // Last: its destruction waits for a write under way.
  QThreadPool writes_;
};

}  // namespace zanpo
