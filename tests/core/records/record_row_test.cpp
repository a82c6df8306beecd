#include "core/records/record_row.h"

#include <gtest/gtest.h>

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

std::string line(std::string_view special, std::string_view zodiac) {
  return utf8ToGb18030("2015018 20150208 01 12 23 34 45 06 " + std::string(special) + " " +
                       std::string(zodiac) + " 火").value();
}

TEST(RecordRow, FieldColumnsOfALine) {
  const RecordRow row = recordRow(line("49", "羊"), 7, false, RecordGrid::Main);
  const std::array<std::string_view, 8> texts = {
      "7", "2015018", "20150208", "01 06 12 23 34 45 ", "01 12 23 34 45 06", "49", "羊", "火"};
  for (std::size_t c = 0; c < texts.size(); ++c) EXPECT_EQ(row.text(int(c)), texts[c]) << c;
  EXPECT_EQ(row.picture, 49);
  for (std::size_t c = 8; c < row.backgrounds.size(); ++c) {
    EXPECT_EQ(row.text(int(c)), "") << c;
    EXPECT_FALSE(row.backgrounds[c]) << c;
  }
}

TEST(RecordRow, DerivedColumnsAndTheirColours) {
  constexpr Rgb kOn = 0xC0C0C0, kOff = 0xECECEC;
  constexpr Rgb kRed = 0xFF7FC0, kGreen = 0x00E080;
  struct Case {
    std::string_view special, zodiac;
    std::array<std::string_view, 11> texts;  // columns 8..18
    std::array<Rgb, 7> backgrounds;          // columns 12..18
  };
  const Case cases[] = {
      {"07", "牛", {"128", "0头", "7尾", "7合", "单", "小", "红", "合单", "合大", "大尾", "家畜"},
       {kOn, kOff, kRed, kOn, kOn, kOn, kOn}},
      {"49", "羊", {"170", "4头", "9尾", "13合", "单", "大", "绿", "合单", "合大", "大尾", "家畜"},
       {kOn, kOn, kGreen, kOn, kOn, kOn, kOn}},
      {"24", "龙", {"145", "2头", "4尾", "6合", "双", "小", "红", "合双", "合小", "小尾", "野兽"},
       {kOff, kOff, kRed, kOff, kOff, kOff, kOff}},
      {"25", "鸡", {"146", "2头", "5尾", "7合", "单", "大", "蓝", "合单", "合大", "大尾", "家畜"},
       {kOn, kOn, 0x0088FF, kOn, kOn, kOn, kOn}},
  };
  for (const auto& c : cases) {
    const RecordRow main = recordRow(line(c.special, c.zodiac), 1, true, RecordGrid::Main);
    const RecordRow query = recordRow(line(c.special, c.zodiac), 1, true, RecordGrid::Query);
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(main.text(int(8 + i)), c.texts[i]) << c.special << " column " << 8 + i;
      EXPECT_EQ(query.text(int(8 + i)), c.texts[i]) << c.special << " column " << 8 + i;
    }
    for (std::size_t c2 = 0; c2 < main.backgrounds.size(); ++c2) {
      if (c2 >= 12) EXPECT_EQ(main.backgrounds[c2], c.backgrounds[c2 - 12]) << c.special << " column " << c2;
      else EXPECT_FALSE(main.backgrounds[c2]) << c.special << " column " << c2;
      EXPECT_FALSE(query.backgrounds[c2]) << c.special << " column " << c2;
    }
  }
}

TEST(RecordRow, SpecialNumberThatIsNoNumberHasNoPictureAndNoWave) {
  for (std::string_view special : {"00", "50", "7 ", " 7", "ab", ""}) {
    const std::string text = utf8ToGb18030("2015018 20150208 01 12 23 34 45 06 ").value() + std::string(special);
    const RecordRow row = recordRow(text, 1, true, RecordGrid::Main);
    EXPECT_FALSE(row.picture) << special;
    EXPECT_EQ(row.text(5), special);
    EXPECT_EQ(row.text(14), "") << special;
    EXPECT_FALSE(row.backgrounds[14]) << special;
  }
}

TEST(RecordRow, EmptyLineLeavesTheRowEmpty) {
  const RecordRow row = recordRow("", 3, true, RecordGrid::Main);
  for (int c = 0; c < kRecordColumnCount; ++c) EXPECT_EQ(row.text(c), "") << c;
  for (const auto& b : row.backgrounds) EXPECT_FALSE(b);
  EXPECT_FALSE(row.picture);
}

}  // namespace
}  // namespace zanpo
