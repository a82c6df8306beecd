#pragma once
// The draw-record file "开奖记录.Kiv" and its one backup "开奖记录.Kiv.bak":
// reading, updating from the maker's server, restoring the backup.
#include <QObject>
#include <QString>
#include <functional>

#include "core/records/record_file.h"
#include "io/online.h"
#include "io/program_dir.h"
#include "io/read_file.h"

namespace zanpo {

class Http;

// What the records page shows.
namespace record_messages {
inline constexpr const char* kOffline = "未与互联网连接！@_@ 请检查网络连接！";
inline constexpr const char* kChecking = "正在检查开奖记录，请耐心等待。。。";
inline constexpr const char* kFetchFailed = "读取开奖记录失败！@_@ 请重新更新或检查网络连接！";
inline constexpr const char* kWriteFailed = "保存开奖记录失败！@_@ 请重新更新！";
inline constexpr const char* kUpdated = "更新开奖记录成功！^_^";
inline constexpr const char* kLatest = "开奖记录是最新的！";
inline constexpr const char* kNoBackup = "找不到备份文件！@_@ 恢复失败！";
inline constexpr const char* kRestoreFailed = "恢复备份失败！@_@ 请重新进行恢复！";
inline constexpr const char* kRestoring = "正在恢复上一次备份的开奖记录，请耐心等待几分钟。。。";
inline constexpr const char* kRestored = "恢复到上一次备份成功！^_^";
// The record file is there but cannot be read; %1 is one of the reasons below.
inline constexpr const char* kUnreadable = "开奖记录文件无法读取：%1！@_@";
inline constexpr const char* kNotARegularFile = "不是普通文件";
inline constexpr const char* kTooLarge = "文件过大";
inline constexpr const char* kReadFailed = "读取出错";
}  // namespace record_messages

// The record file as read: its lines, or why it could not be read.
struct RecordRead {
  RecordLines lines;  // empty when the file is missing or unreadable
  FileRead::Problem problem = FileRead::Problem::None;

  bool unreadable() const { return problem != FileRead::Problem::None; }
};

class RecordStore : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kFileName = "开奖记录.Kiv";
  static constexpr const char* kBackupName = "开奖记录.Kiv.bak";
  static constexpr const char* kResourcePath = "/soft/kaijiangjilu.txt";
  // An answer of exactly this many bytes (up to its first zero byte) is the
  // server's known error answer.
  static constexpr int kRefusedLength = 1308;
  // Far above any real history (a few hundred KiB); a longer answer or
  // record file is refused without being read further.
  static constexpr qint64 kMaxRecordBytes = 64 * 1024 * 1024;

  enum class UpdateResult {
    Offline,      // kOffline; files unchanged
    Refused,      // kFetchFailed: empty, 1308 bytes, failed, too long, not all record
                  // lines, or ending before the current file; files unchanged
    WriteFailed,  // kWriteFailed; files unchanged
    Replaced,     // the record file holds the answer; the page reloads and says
                  // kUpdated or kLatest after comparing the last draw
  };
  Q_ENUM(UpdateResult)
  enum class RestoreResult {
    NoBackup,  // kNoBackup; files unchanged
    Failed,    // kRestoreFailed; files unchanged
    Restored,  // the backup is the record file now; the page says kRestoring
               // while it reloads, then kRestored
  };
  Q_ENUM(RestoreResult)

  RecordStore(ProgramDir directory, QString server, QString passPhrase, Http& http,
              std::function<bool()> isOnline = isProbablyOnline, QObject* parent = nullptr);

  QString path() const;
  QString backupPath() const;
  bool exists() const;
  // The record file read and deciphered; empty when missing. Only a regular
  // file up to the cap is read: a FIFO, a directory or a larger file is
  // unreadable, at once.
  RecordRead read() const;
  // Replaces the record file with the lines, enciphered, after the backup
  // that an update makes too; false when nothing was written.
  bool write(const RecordLines& lines) const;

  // Fetches the record file from the server. `checking` fires when the answer
  // has arrived, `updated` once at the end (at once when offline). A backup
  // is made only when none exists; the file is replaced only by an answer
  // whose every line is a record line and whose newest draw is not older
  // than the current file's.
  void update();
  RestoreResult restore() const;
  // Tests put a small cap here instead of sending 64 MiB.
  void setMaxRecordBytes(qint64 maxBytes) { maxRecordBytes_ = maxBytes; }

 signals:
  void checking();
  void updated(zanpo::RecordStore::UpdateResult result);

 private:
  UpdateResult store(const QByteArray& answer) const;

  ProgramDir directory_;
  QString server_;
  std::string key_;
  Http& http_;
  std::function<bool()> isOnline_;
  qint64 maxRecordBytes_ = kMaxRecordBytes;
};

}  // namespace zanpo
