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

// What the records page shows. The way to the player's own records (导入)
// stands on a line of its own.
namespace record_messages {
inline constexpr const char* kOffline = "未与互联网连接！@_@ 请检查网络连接，\n或点“导入”读入自己的开奖记录（CSV 或粘贴）。";
inline constexpr const char* kChecking = "正在检查开奖记录，请耐心等待。。。";
inline constexpr const char* kFetchFailed =
    "读取开奖记录失败！@_@ 请重新更新、检查网络连接，\n或点“导入”读入自己的开奖记录（CSV 或粘贴）。";
inline constexpr const char* kWriteFailed = "保存开奖记录失败！@_@ 请重新更新！";
inline constexpr const char* kUpdated = "更新开奖记录成功！^_^";
inline constexpr const char* kLatest = "开奖记录是最新的！";
inline constexpr const char* kNoBackup = "找不到备份文件！@_@ 恢复失败！";
// The backup cannot be read; %1 is one of the reasons below.
inline constexpr const char* kBackupUnreadable = "备份文件无法读取：%1！@_@ 恢复失败！";
inline constexpr const char* kRestoreFailed = "恢复备份失败！@_@ 请重新进行恢复！";
inline constexpr const char* kRestoring = "正在恢复上一次备份的开奖记录，请耐心等待几分钟。。。";
inline constexpr const char* kRestored = "恢复到上一次备份成功！^_^";
// The record file is there but cannot be read; %1 is one of the reasons below.
inline constexpr const char* kUnreadable = "开奖记录文件无法读取：%1！@_@";
inline constexpr const char* kNotARegularFile = "不是普通文件";
inline constexpr const char* kTooLarge = "文件过大";
inline constexpr const char* kReadFailed = "读取出错";
// An answer that is no history.
inline constexpr const char* kNotARecordLine = "服务器的开奖记录第 %1 行不是开奖记录，未更新！@_@";
inline constexpr const char* kDatedAhead = "服务器的开奖记录第 %1 行的开奖日期 %2 晚于明天，未更新！@_@";
// Said after the update's own message when this machine holds draws the
// server lacks (the player's imports, or an answer cut at the front).
inline constexpr const char* kKeptLocal = " 本机另有 %1 期是服务器没有的，已保留。";
// Draws the server tells otherwise: %1 how many, %2 one line each
// (kRetoldLine). The player chooses; 是 takes the server's.
inline constexpr const char* kRetoldQuestion =
    "服务器有 %1 期与本机的号码不同，现保留本机的号码：\n\n%2\n\n是否改用服务器的号码？"
    "（本机的号码留在备份里，可用“恢复”找回。）";
inline constexpr const char* kRetoldLine = "第%1期　本机：%2　服务器：%3";
inline constexpr const char* kRetoldTaken = "已改用服务器的号码 %1 期！^_^";
// Writing cannot help until the player changes the file; or another copy
// of the program kept writing the whole while.
inline constexpr const char* kReadOnly = "开奖记录文件或其备份是只读的，无法写入！@_@ 请先去掉只读属性。";
inline constexpr const char* kBusy = "开奖记录正被另一个程序写入，请稍后再试！@_@";
// Said after the update's own message when the file it replaced was no
// history; %1 is the name the file is kept under.
inline constexpr const char* kSetAside = " 原来的文件无法解读，已保留为“%1”。";
}  // namespace record_messages

// The latest draw date a history may hold, "yyyymmdd": tomorrow, which
// leaves room for a server a time zone ahead of this machine. Updates and
// imports alike refuse later draws.
std::string latestDrawDate();

// "开奖记录文件无法读取：…" with the reason.
QString unreadableMessage(FileRead::Problem problem);

// The backup cannot be read ("备份文件无法读取：…").
QString backupUnreadableMessage(FileRead::Problem problem);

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
  RecordChange change(const LinesPlan& plan) const;
  // The server's version in place of each of these draws that the history
  // still holds as the player was shown it; `taken` counts them.
  RecordChange takeFetched(const std::vector<DrawRetold>& chosen, std::size_t& taken) const;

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
  Restore restore() const;
  // Tests put a small cap here instead of sending 64 MiB.
  void setMaxRecordBytes(qint64 maxBytes) {
    maxRecordBytes_ = maxBytes;
    files_.setMaxBytes(maxBytes);
  }

 signals:
  void checking();
  void updated(const zanpo::UpdateOutcome& outcome);

 private:
  UpdateOutcome store(bool fetched, const QByteArray& answer) const;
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
