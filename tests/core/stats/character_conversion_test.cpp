#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/stats/character_conversion.h"
#include "core/text/utf8_char.h"
#include "core/text/gb18030.h"

namespace zanpo::stats {
namespace {

// Traditional forms through which names still count.
const std::pair<const char*, const char*> kRequired[] = {
    {"鼡", "鼠"}, {"乕", "虎"}, {"兎", "兔"}, {"竜", "龙"}, {"龍", "龙"}, {"馬", "马"}, {"雞", "鸡"},
    {"鳮", "鸡"}, {"鶏", "鸡"}, {"鷄", "鸡"}, {"豬", "猪"}, {"紅", "红"}, {"藍", "蓝"}, {"綠", "绿"},
    {"緑", "绿"}, {"単", "单"}, {"單", "单"}, {"雙", "双"}, {"亣", "大"}, {"閤", "合"}, {"頭", "头"},
    {"馀", "余"}, {"餘", "余"},
};

TEST(ToSimplified, ReplacesTraditionalFormsOneCharacterForOne) {
  for (const auto& [traditional, simplified] : kRequired) EXPECT_EQ(toSimplified(traditional), simplified);
  EXPECT_EQ(toSimplified("龍馬 lottery 05，長發"), "龙马 lottery 05，长发");
  // Phrases are not consulted: each character converts on its own.
  EXPECT_EQ(toSimplified("乾隆"), "干隆");
  // Malformed bytes pass through untouched.
  EXPECT_EQ(toSimplified("\xE9\xBE 馬\xFF"), "\xE9\xBE 马\xFF");
}

TEST(ToSimplified, NoGbkCharacterTurnsIntoANameCharacterOrChangesOne) {
  // Only the listed pairs may produce a name character, and the characters
  // of the recognised names stay as they are; anything else would make text
  // count for a name it does not hold.
  const std::string guarded = "牛蛇羊猴狗金木水火土尾小段";
  const std::string nameChars = "鼠牛虎兔龙蛇马羊猴鸡狗猪金木水火土尾红绿蓝单双大小合头段余";
  std::set<std::string> listed;
  for (const auto& pair : kRequired) listed.insert(pair.first);
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string c = gb18030ToUtf8(std::string{static_cast<char>(lead), static_cast<char>(trail)}).value();
      const std::string converted = toSimplified(c);
      if (converted == c || listed.count(c)) continue;
      EXPECT_EQ(guarded.find(converted), std::string::npos) << c << " -> " << converted;
      EXPECT_EQ(nameChars.find(c), std::string::npos) << c << " -> " << converted;
      EXPECT_EQ(utf8CharAt(converted, 0).size, converted.size()) << c << " is not replaced by one character";
    }
  }
}

TEST(ToHalfWidth, ChangesExactlyTheFullWidthRowAndFourOtherCharacters) {
  EXPECT_EQ(toHalfWidth("！０９Ａｚ～￥￣"), "!09Az~$~");
  EXPECT_EQ(toHalfWidth("　～☆★"), " ~**");
  EXPECT_EQ(toHalfWidth("０６\r\n"), "06\r\n");
  // Look-alikes outside the list stay as they are (＄ is A1E7, not in the row).
  EXPECT_EQ(toHalfWidth("＄〜、。"), "＄〜、。");
  int changed = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string c = gb18030ToUtf8(std::string{static_cast<char>(lead), static_cast<char>(trail)}).value();
      if (toHalfWidth(c) != c) ++changed;
    }
  }
  EXPECT_EQ(changed, 94 + 4);
}

}  // namespace
}  // namespace zanpo::stats
