#pragma once
// Forum-style tip text as players paste it into the counter: post headers
// with dates and floor numbers, Numbers in ASCII and full width, names in
// simplified and traditional characters, colour waves, many bracketed
// remarks of every kind, punctuation and plain chatter, CR LF line breaks.
// The same seed and size give the same text.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zanpo::stats {

class TipTextGenerator {
 public:
  explicit TipTextGenerator(std::uint32_t seed) : random_(seed) {}

  // Whole posts cut back to `bytes`, then to the last ASCII byte, so that the
  // text never ends inside a character.
  std::string text(std::size_t bytes) {
    std::string out;
    int issue = between(1, 150);
    while (out.size() < bytes) {
      issue = issue % 150 + 1;
      out += bracketed() + "第" + padded(issue, 3) + "期 " + pick(kUsers) + " 发表于 2015-" +
             padded(between(1, 12), 2) + "-" + padded(between(1, 28), 2) + " " + padded(between(0, 23), 2) + ":" +
             padded(between(0, 59), 2) + " (" + std::to_string(between(1, 3000)) + "楼)\r\n";
      for (int line = between(2, 7); line > 0; --line) out += postLine() + "\r\n";
      out += "\r\n";
    }
    out.resize(bytes);
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80) != 0) out.pop_back();
    return out;
  }

 private:
  using Pool = std::vector<std::string>;
  static inline const Pool kZodiac = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  static inline const Pool kZodiacTraditional = {"龍", "馬", "雞", "豬", "鼡"};
  static inline const Pool kWaves = {"红波", "蓝波", "绿波", "红", "蓝", "绿", "紅波", "藍波", "綠波"};
  static inline const Pool kHalfWaves = {"红单", "红双", "蓝单", "蓝双", "绿单", "绿双", "紅單", "藍雙"};
  static inline const Pool kParity = {"单", "双", "單", "雙"};
  static inline const Pool kSize = {"大", "小", "大单", "小双", "大双", "小单"};
  static inline const Pool kSums = {"1合",  "2合",  "3合",  "4合",  "5合",  "6合",  "7合",   "8合",   "9合",  "10合",
                                    "11合", "12合", "13合", "合单", "合双", "合大", "合小", "3合尾", "7合尾"};
  static inline const Pool kHeads = {"0头", "1头", "2头", "3头", "4头", "0头单", "2头双", "4头单", "3頭"};
  static inline const Pool kTails = {"0尾", "1尾", "2尾", "3尾", "4尾", "5尾", "6尾", "7尾", "8尾", "9尾", "大尾", "小尾"};
  static inline const Pool kMisc = {"3余0", "3余1", "4余2", "6余5", "7余3", "1段", "4段", "7段",
                                    "金",   "木",   "水",   "火",   "土",   "家禽", "野兽"};
  static inline const Pool kFullWidthDigits = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  static inline const Pool kChatter = {
      "大家好，今天继续分享本期的心水资料，仅供参考。", "楼主辛苦了，跟一把！", "上期中了三个，这期小心一点。",
      "看好的兄弟顶起来", "老规矩，只发不解释", "本站资料均来自网友分享，不保证准确", "谢谢楼主分享，收藏了",
      "昨晚开出的特码大家看到了吧", "这期感觉会开冷门", "输了别骂我哈", "第一次发帖，多多关照", "心水推荐",
      "本期重点关注", "杀一肖", "平特一尾", "精选六码", "主攻", "防守", "特码参考", "今晚必中",
      "欢迎各位彩友交流讨论", "以下是个人分析结果", "跟着感觉走", "这个帖子置顶一下", "历史记录显示",
      "连续三期开出", "已经遗漏了十期", "注意回补", "买定离手", "号码如下"};
  static inline const Pool kPunctuation = {"，", "。", "！", "、", "：", "；", " ", " ", " ",
                                           "  ", ",",  ".",  "~",  "～", "…",  "/", "-", "|"};
  static inline const Pool kUsers = {"砚溪老哥", "心水王", "六六大顺",  "小白兔",    "龍哥",
                                     "金多多",   "彩民甲", "mylucky88", "Tony_2015", "风雨人生"};
  static inline const Pool kListSeparators = {" ", " ", ".", ",", "、", "-", "，"};

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }
  const std::string& pick(const Pool& pool) { return pool[static_cast<std::size_t>(between(0, int(pool.size()) - 1))]; }

  static std::string padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
  }

  std::string number() {
    const std::string ascii = padded(between(1, 49), 2);
    if (chance() >= 0.15) return ascii;
    std::string wide;
    for (char digit : ascii) wide += kFullWidthDigits[static_cast<std::size_t>(digit - '0')];
    return wide;
  }

  std::string numbers(int count) {
    const std::string separator = pick(kListSeparators);
    std::string out = number();
    for (int i = 1; i < count; ++i) out += separator + number();
    return out;
  }

  std::string item() {
    const double x = chance();
    if (x < 0.40) return number();
    if (x < 0.55) return pick(kZodiac);
    if (x < 0.60) return pick(kZodiacTraditional);
    if (x < 0.66) return pick(kWaves);
    if (x < 0.70) return pick(kHalfWaves);
    if (x < 0.74) return pick(kParity);
    if (x < 0.78) return pick(kSize);
    if (x < 0.84) return pick(kSums);
    if (x < 0.88) return pick(kHeads);
    if (x < 0.93) return pick(kTails);
    return pick(kMisc);
  }

  std::string oneOf(std::vector<std::string> choices) { return pick(choices); }

  std::string bracketed() {
    const double kind = chance();
    if (kind < 0.25) {
      return "【" +
             oneOf({"推荐", "精品", "置顶", "原创", "转载", "第" + padded(between(1, 150), 3) + "期", "必中",
                    pick(kZodiac) + "肖"}) +
             "】";
    }
    if (kind < 0.45) {
      return "（" +
             oneOf({"仅供参考", "个人观点", "上期已中", std::to_string(between(1, 999)) + "楼", "转自某论坛",
                    numbers(between(1, 3))}) +
             "）";
    }
    if (kind < 0.60) {
      return "[" + oneOf({"置顶", "精华", "原创", std::to_string(between(2, 4)) + "连中", "热帖", pick(kWaves)}) + "]";
    }
    if (kind < 0.70) {
      return "(" + oneOf({std::to_string(between(1, 9999)) + "楼", "防", pick(kZodiac), numbers(2), "准"}) + ")";
    }
    if (kind < 0.78) return "《" + oneOf({"精选资料", "每期必看", "彩民日报", "六肖中特"}) + "》";
    if (kind < 0.84) return "「" + oneOf({"转", "热", "荐"}) + "」";
    if (kind < 0.90) return "〖" + oneOf({"特", "平", "肖"}) + "〗";
    return "【" + item() + " " + item() + "】";
  }

  std::string postLine() {
    std::string line;
    if (chance() < 0.5) line += pick(kChatter) + oneOf({"：", "，", " ", "！"});
    if (chance() < 0.3) line += bracketed();
    for (int k = between(3, 14); k > 0; --k) {
      line += chance() < 0.12 ? numbers(between(3, 8)) : item();
      line += pick(kPunctuation);
    }
    if (chance() < 0.25) line += bracketed();
    if (chance() < 0.3) line += pick(kChatter) + oneOf({"。", "！", "~", ""});
    if (chance() < 0.05) line += std::to_string(between(1, 9)) + "）";  // a stray closing bracket as a list mark
    return line;
  }

  std::mt19937 random_;
};

}  // namespace zanpo::stats
