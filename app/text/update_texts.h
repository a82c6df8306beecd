#pragma once
// What the update page says when a download or its install came to nothing:
// the words of the outcomes that io/updater.h reports.

namespace zanpo::app::update_messages {

// What the update page shows when a download did not arrive whole, and
// when it arrived but is not what the maker signed: either way the files
// are gone and nothing will be installed.
inline constexpr const char* kDownloadFailed = "下载更新失败！@_@ 请重新下载或检查网络连接！";
inline constexpr const char* kDownloadRefused = "更新文件校验失败，已拒绝安装。@_@";
// What the update page shows when a verified download can no longer be
// installed as the program ends; the files are gone then too.
inline constexpr const char* kInstallFailed =
    "更新安装失败！@_@ 下载的文件已被改动或新文件名已被占用，请重新下载！";

}  // namespace zanpo::app::update_messages
