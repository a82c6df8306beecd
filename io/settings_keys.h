#pragma once
// Every section and key of Zanpo.ini, with the value that restoring the
// defaults writes where it writes one: the one place their names stand, read
// by every reader and writer of the file.
#include <array>

namespace zanpo::settings {

struct Key {
  const char* section;
  const char* name;
  const char* byDefault = nullptr;  // what an absent key means, where it is not empty
};

inline constexpr Key kOnTop{"软件设置参数", "置顶", "真"};
inline constexpr Key kStyle{"软件设置参数", "风格", "蓝色"};
inline constexpr Key kArrangement{"软件设置参数", "排列", "号码"};
inline constexpr Key kNumbersOnly{"软件设置参数", "显示", "假"};
// 自动 follows today's lottery year; otherwise a year of 1901..2099.
inline constexpr Key kZodiacYear{"软件设置参数", "生肖年份", "自动"};
// The maker's server; absent or empty means the build's own.
inline constexpr Key kServer{"软件设置参数", "服务器"};

inline constexpr Key kRecordDetail{"开奖记录参数", "开奖记录显示详细项目", "假"};
inline constexpr Key kRecordFontSize{"开奖记录参数", "字体大小"};
inline constexpr Key kRecordFontColour{"开奖记录参数", "字体颜色"};
// Another pass phrase for the record file; absent or empty means the format's.
inline constexpr Key kRecordPassPhrase{"开奖记录参数", "记录密钥"};

inline constexpr Key kRemoveBrackets{"统计器", "统计时过滤括号内容", "真"};

inline constexpr std::array<Key, 3> kLiveAddresses = {{
    {"开奖网址", "网址1"},
    {"开奖网址", "网址2"},
    {"开奖网址", "网址3"},
}};

inline constexpr Key kMemoFace{"备忘录参数", "字体名称"};
inline constexpr Key kMemoSize{"备忘录参数", "字体大小"};
inline constexpr Key kMemoColour{"备忘录参数", "字体颜色"};
inline constexpr Key kMemoBold{"备忘录参数", "加粗"};
inline constexpr Key kMemoItalic{"备忘录参数", "倾斜"};
inline constexpr Key kMemoStrikeOut{"备忘录参数", "删除线"};
inline constexpr Key kMemoUnderline{"备忘录参数", "下划线"};
inline constexpr Key kMemoAutoBackup{"备忘录参数", "自动备份"};

// What restoring the defaults writes, in this order, also on a first start.
// 生肖年份 is not among them: absent, it reads as its default, and only the
// settings page's restore writes it, so that a chosen year does not outlive
// the restored defaults.
inline constexpr std::array<const Key*, 6> kRestoredDefaults = {
    &kOnTop, &kStyle, &kArrangement, &kNumbersOnly, &kRecordDetail, &kRemoveBrackets};

}  // namespace zanpo::settings
