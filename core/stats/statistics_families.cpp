#include "core/stats/statistics_families.h"

#include "core/numbers/number.h"
#include "core/text/number_text.h"

namespace zanpo::stats {
namespace {

constexpr std::string_view kHalfWaves = "红单 红双 蓝单 蓝双 绿单 绿双";
constexpr std::string_view kHalfHeadsByParity = "0头单 1头单 2头单 3头单 4头单 0头双 1头双 2头双 3头双 4头双";
constexpr std::string_view kSumTails = "0合尾 1合尾 2合尾 3合尾 4合尾 5合尾 6合尾 7合尾 8合尾 9合尾";

constexpr StatisticsFamily kFamilies[] = {
    {"综合统计", "", true, "", "", true},
    {"生肖统计", "鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪", false, "", "", false},
    {"五行统计", "金 木 水 火 土", false, "", "", false},
    {"尾数统计", "0尾 1尾 2尾 3尾 4尾 5尾 6尾 7尾 8尾 9尾", true, "", "", false},
    {"波色统计", "红 绿 蓝", false, kHalfWaves, "", false},
    {"半波统计", kHalfWaves, false, "", "", false},
    {"单双统计", "单 双", false,
     "红单 红双 蓝单 蓝双 绿单 绿双 大单 大双 小单 小双 合单 合双 "
     "0头单 1头单 2头单 3头单 4头单 0头双 1头双 2头双 3头双 4头双",
     "", false},
    {"大小统计", "大 小", false, "大单 大双 小单 小双 大尾 小尾 合大 合小", "", false},
    {"半单双统计", "大单 小单 大双 小双", false, "", "", false},
    {"尾数大小统计", "大尾 小尾", false, "", "", false},
    {"合数单双统计", "合单 合双", false, "", "", false},
    {"合数大小统计", "合大 合小", false, "", "", false},
    {"合数统计", "1合 2合 3合 4合 5合 6合 7合 8合 9合 10合 11合 12合 13合", true, kSumTails, "11合 12合 13合",
     false},
    {"合尾统计", kSumTails, true, "", "", false},
    {"头数统计", "0头 1头 2头 3头 4头", true, kHalfHeadsByParity, "", false},
    {"半头统计", "0头单 0头双 1头单 1头双 2头单 2头双 3头单 3头双 4头单 4头双", true, "", "", false},
    {"段数统计", "1段 2段 3段 4段 5段 6段 7段", true, "", "", false},
    {"模三类统计", "3余0 3余1 3余2", false, "", "", false},
    {"模四类统计", "4余0 4余1 4余2 4余3", false, "", "", false},
    {"模六类统计", "6余0 6余1 6余2 6余3 6余4 6余5", false, "", "", false},
    {"模七类统计", "7余0 7余1 7余2 7余3 7余4 7余5 7余6", false, "", "", false},
};

}  // namespace

std::span<const StatisticsFamily> statisticsFamilies() { return kFamilies; }

std::vector<std::string> memberTokens(const StatisticsFamily& family) {
  std::vector<std::string> tokens;
  if (family.members.empty()) {
    for (Number n = 1; n <= kNumberCount; ++n) tokens.push_back(twoDigit(n));
  } else {
    for (auto word : words(family.members)) tokens.emplace_back(word);
  }
  return tokens;
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    out.push_back(text.substr(0, space));
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  return out;
}

}  // namespace zanpo::stats
