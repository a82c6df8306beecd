#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/stats/text_marks.h"
#include "tests/core/stats/tip_text.h"

namespace zanpo::stats {
namespace {

std::string bitsOf(const TextMarks& marks, std::size_t size) {
  std::string bits;
  for (std::size_t i = 0; i < size; ++i) bits += (marks.nameBytes[i / 64] >> (i % 64) & 1) ? '1' : '0';
  return bits;
}

TEST(TextMarks, MarksTheBytesOfNameCharactersAndFindsBrackets) {
  const std::string text = "馬06，x【红】\xC2\xB7(7)";  // U+00B7 has two bytes
  for (const TextReading reading : {TextReading::kFastest, TextReading::kCharByChar}) {
    const std::optional<TextMarks> marks = markText(text, true, reading);
    ASSERT_TRUE(marks);
    EXPECT_EQ(bitsOf(*marks, text.size()), "11111000000011100000010");
    ASSERT_EQ(marks->brackets.size(), 4u);
    EXPECT_EQ(marks->brackets[0].pos, 9u);
    EXPECT_EQ(marks->brackets[1].pos, 15u);
    EXPECT_EQ(marks->brackets[2].pos, 20u);
    EXPECT_EQ(marks->brackets[3].pos, 22u);
    EXPECT_EQ(marks->brackets[1].kind, marks->brackets[0].kind + 1);  // a pair: opening, then closing
    EXPECT_EQ(marks->brackets[3].kind, marks->brackets[2].kind + 1);
  }
}

// The vector reading takes 64 bytes at a time and leaves blocks with other
// than ASCII and three-byte characters to the other reading; characters cut
// by a block's end, stray bytes and odd characters at every place near one
// must come out as they do one character at a time.
TEST(TextMarks, BothReadingsAgreeAroundTheEdgesOfBlocks) {
  const std::string base = TipTextGenerator(64).text(400);
  const std::vector<std::string> inserts = {
      "",     "\xC2\xB7", "\xF0\x9F\x98\x80", "\xE7",  "\xBA\xA2", "\xE0\x80\x80", "\xED\xA0\x80",
      "\xC0\x80", "\xFF", "马",  "0", "\xEF\xBC\x88", "】", "(",
  };
  for (const std::string& insert : inserts) {
    for (std::size_t at = 50; at < 200; ++at) {
      std::string text = base.substr(0, at) + insert + base.substr(at);
      for (const std::size_t size : {text.size(), at + insert.size(), at + insert.size() / 2}) {
        const std::string cut = text.substr(0, size);
        for (const bool brackets : {false, true}) {
          const std::optional<TextMarks> fast = markText(cut, brackets, TextReading::kFastest);
          const std::optional<TextMarks> slow = markText(cut, brackets, TextReading::kCharByChar);
          ASSERT_EQ(fast.has_value(), slow.has_value()) << at << " " << size;
          if (!fast) continue;
          ASSERT_EQ(fast->nameBytes, slow->nameBytes) << at << " " << size;
          ASSERT_EQ(fast->brackets.size(), slow->brackets.size()) << at << " " << size;
          for (std::size_t i = 0; i < fast->brackets.size(); ++i) {
            ASSERT_EQ(fast->brackets[i].pos, slow->brackets[i].pos);
            ASSERT_EQ(fast->brackets[i].kind, slow->brackets[i].kind);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zanpo::stats
