#pragma once
// What the records page says about the history and its backup: the words of
// the outcomes that io/record_store.h reports.
#include <QString>

#include "io/read_file.h"

namespace zanpo::app {

// The way to the player's own records (导入) stands on a line of its own.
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
// Those draws changed after the question (another copy wrote them): none taken.
inline constexpr const char* kRetoldGone = "开奖记录在询问后有了变化，未改用服务器的号码。";
// Writing cannot help until the player changes the file; or another copy
// of the program kept writing the whole while.
inline constexpr const char* kReadOnly = "开奖记录文件或其备份是只读的，无法写入！@_@ 请先去掉只读属性。";
inline constexpr const char* kBusy = "开奖记录正被另一个程序写入，请稍后再试！@_@";
// Said after the update's own message when the file it replaced was no
// history; %1 is the name the file is kept under.
inline constexpr const char* kSetAside = " 原来的文件无法解读，已保留为“%1”。";
}  // namespace record_messages

// "开奖记录文件无法读取：…" with the reason.
QString unreadableMessage(FileRead::Problem problem);

// The backup cannot be read ("备份文件无法读取：…").
QString backupUnreadableMessage(FileRead::Problem problem);

}  // namespace zanpo::app
