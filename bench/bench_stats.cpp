// The statistics over pasted forum threads of 100 KB, 1 MB and 10 MB, beside
// the floor that no engine beats: one plain search for a single token.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <string_view>

#include "core/stats/statistics_run.h"

namespace {

// Tip text as players paste it: post headers, Numbers in ASCII and full
// width, category names in simplified and traditional characters, bracketed
// remarks and chatter, in a fixed pseudo-random mix.
std::string tipText(std::size_t bytes) {
  static const char* prose[] = {"大家好，今天继续分享本期的心水资料，仅供参考。", "楼主辛苦了，跟一把！",
                                "上期中了三个，这期小心一点。",                   "看好的兄弟顶起来，",
                                "心水推荐：",                                     "本期重点关注",
                                "杀一肖：",                                       "平特一尾，"};
  static const char* names[] = {"马", "羊", "龙", "鸡", "狗", "猪", "鼠", "牛", "虎", "兔", "蛇", "猴", "红",
                                "蓝", "绿", "红单", "绿双", "大单", "小双", "合单", "合大", "3尾", "0尾",
                                "7合", "11合", "3合尾", "2头", "4头单", "3段", "3余0", "7余4", "金", "水"};
  static const char* traditional[] = {"龍", "馬", "雞", "豬", "紅單", "藍雙", "綠", "頭", "閤", "餘", "開獎", "號碼"};
  static const char* brackets[] = {"【推荐】", "（仅供参考）", "(本期)", "《精选》", "[置顶]", "「转」"};
  static const char* fullDigits[] = {"０", "１", "２", "３", "４"};
  std::mt19937 random(2015);
  const auto pick = [&](auto& pool) { return pool[random() % std::size(pool)]; };
  std::string text;
  int issue = 1;
  while (text.size() < bytes) {
    // Remarks in brackets are mostly distinct, as in a real thread.
    text += "【第" + std::to_string(issue++ % 150 + 1) + "期】" + pick(brackets) + " 2015-02-08 (" +
            std::to_string(random() % 10000) + "楼)\r\n";
    for (int line = 0; line < 4; ++line) {
      text += pick(prose);
      for (int item = 0; item < 8; ++item) {
        switch (random() % 5) {
          case 0:
          case 1: {
            const unsigned n = random() % 49 + 1;
            text += std::to_string(n / 10) + std::to_string(n % 10);
            break;
          }
          case 2:
            text += std::string(pick(fullDigits)) + pick(fullDigits);
            break;
          case 3:
            text += pick(names);
            break;
          default:
            text += pick(traditional);
        }
        text += random() % 3 ? " " : "，";
      }
      text += "\r\n";
    }
  }
  text.resize(bytes);
  // Never end inside a character.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80)) text.pop_back();
  return text;
}

const std::string& cachedTipText(std::size_t bytes) {
  static std::map<std::size_t, std::string> texts;
  auto it = texts.find(bytes);
  if (it == texts.end()) it = texts.emplace(bytes, tipText(bytes)).first;
  return it->second;
}

void BM_Statistics(benchmark::State& state) {
  const std::string& text = cachedTipText(static_cast<std::size_t>(state.range(0)));
  const bool brackets = state.range(1) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(zanpo::stats::runStatistics(text, brackets));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_FindOneToken(benchmark::State& state) {
  const std::string_view text = cachedTipText(static_cast<std::size_t>(state.range(0)));
  const std::string_view token = "马";
  for (auto _ : state) {
    int count = 0;
    for (auto at = text.find(token); at != std::string_view::npos; at = text.find(token, at + token.size())) ++count;
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

constexpr int64_t kSizes[] = {100 << 10, 1 << 20, 10 << 20};

BENCHMARK(BM_Statistics)->ArgsProduct({{std::begin(kSizes), std::end(kSizes)}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindOneToken)->ArgsProduct({{std::begin(kSizes), std::end(kSizes)}})->Unit(benchmark::kMillisecond);

}  // namespace
