#include <gtest/gtest.h>

#include <vector>

#include "core/text/date_time_text.h"
#include "core/text/gb18030.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

TEST(Gb18030, RoundTripsEveryGbkDoubleByteCharacter) {
  // Every GBK lead/trail pair that decodes to a real character must come back
  // byte for byte: files and record fields depend on it.
  int checked = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string gb{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string utf8 = gb18030ToUtf8(gb).value();
      if (utf8 == "\xEF\xBF\xBD") continue;  // unassigned in GBK
      ASSERT_EQ(utf8ToGb18030(utf8).value(), gb) << std::hex << lead << ' ' << trail;
      ++checked;
    }
  }
  EXPECT_GT(checked, 21000);
}

TEST(Gb18030, KnownTextsAndCharactersOutsideGbk) {
  EXPECT_EQ(utf8ToGb18030("红波").value(), "\xBA\xEC\xB2\xA8");
  EXPECT_EQ(gb18030ToUtf8("\xBA\xEC\xB2\xA8").value(), "红波");
  // Outside GBK: four-byte GB18030 forms, still lossless.
  for (const char* s : {"😀", "\xE2\x82\xAC", "𠀀"}) EXPECT_EQ(gb18030ToUtf8(utf8ToGb18030(s).value()).value(), s);
  EXPECT_EQ(utf8ToGb18030("").value(), "");
}

// Long texts go through in chunks: a character cut by a chunk's end must come
// out whole, an invalid byte as one U+FFFD, exactly as in one piece.
TEST(Gb18030, ChunkedConversionEqualsTheWholeForEveryCut) {
  const std::string gb = "a\xBA\xEC\xB2\xA8\x81\x30\x81\x30" "\x80\xFF" "b\x95\x32\x82\x36" "\xBA";
  const std::string utf8 = "a红波\xC2\x80\xEF\xBF\xBD\xEF\xBF\xBD" "b𠀀\xEF\xBF\xBD";
  ASSERT_EQ(gb18030ToUtf8(gb, gb.size()), utf8);
  for (std::size_t chunk = 1; chunk <= gb.size(); ++chunk) {
    SCOPED_TRACE(chunk);
    EXPECT_EQ(gb18030ToUtf8(gb, chunk), utf8);
  }
  const std::string clean = "a红波😀\r\n€";
  const std::string cleanGb = utf8ToGb18030(clean).value();
  for (std::size_t chunk = 1; chunk <= clean.size(); ++chunk) {
    SCOPED_TRACE(chunk);
    EXPECT_EQ(utf8ToGb18030(clean, chunk), cleanGb);
    EXPECT_EQ(gb18030ToUtf8(cleanGb, chunk), clean);
  }
}

// A failed conversion is nothing, never an empty or shortened text that a
// caller could save over the original.
TEST(Gb18030, AFailedConversionIsNotAText) {
  setConversionFaultForTesting([](std::size_t bytes) { return bytes > 3; });
  EXPECT_EQ(gb18030ToUtf8("\xBA\xEC\xB2\xA8"), std::nullopt);
  EXPECT_EQ(utf8ToGb18030("红波"), std::nullopt);
  EXPECT_EQ(utf8ToGb18030("abc"), "abc");
  setConversionFaultForTesting({});
  EXPECT_EQ(gb18030ToUtf8("\xBA\xEC\xB2\xA8"), "红波");
}

TEST(Gb18030, CharacterLengthNeverSplitsADoubleByteCharacter) {
  const std::string s = utf8ToGb18030("a红😀").value();
  EXPECT_EQ(gbCharLength(s, 0), 1u);
  EXPECT_EQ(gbCharLength(s, 1), 2u);
  EXPECT_EQ(gbCharLength(s, 3), 4u);
  EXPECT_EQ(gbCharLength("\xBA", 0), 1u);  // a lone lead byte at the end
}

TEST(NumberText, TwoDigitListAndFullWidth) {
  EXPECT_EQ(twoDigit(1), "01");
  EXPECT_EQ(twoDigit(49), "49");
  const std::vector<int> v{1, 13, 25, 37, 49};
  EXPECT_EQ(listText(v), "01 13 25 37 49");
  EXPECT_EQ(listText({}), "");
  EXPECT_EQ(fullWidthDigits(0), "０");
  EXPECT_EQ(fullWidthDigits(12), "１２");
}

TEST(DateTimeText, DropsTrailingZeroParts) {
  struct Case {
    LocalDateTime t;
    const char* text;
  } cases[] = {
      {{2015, 2, 8, 9, 5, 3}, "2015年2月8日9时5分3秒"},
      {{2015, 2, 8, 9, 0, 3}, "2015年2月8日9时0分3秒"},
      {{2015, 2, 8, 13, 5, 0}, "2015年2月8日13时5分"},
      {{2015, 2, 8, 0, 5, 0}, "2015年2月8日0时5分"},
      {{2015, 2, 8, 9, 0, 0}, "2015年2月8日9时"},
      {{2015, 2, 8, 0, 0, 0}, "2015年2月8日"},
  };
  for (const auto& c : cases) EXPECT_EQ(dateTimeText(c.t), c.text);
}

}  // namespace
}  // namespace zanpo
