#include "core/records/record_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

TEST(RecordCipher, IsStandardRc4) {
  struct Case {
    std::string_view key, plain, cipherHex;
  };
  const Case cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recordCipher(c.plain, c.key), fromHex(c.cipherHex)) << c.key;
    EXPECT_EQ(recordCipher(fromHex(c.cipherHex), c.key), c.plain) << c.key;
  }
}

TEST(RecordCipher, DefaultKeyIsThePassPhraseInGbk) {
  const std::string key = recordKey();
  EXPECT_EQ(key, fromHex("cbc9a1f4d6f1a1f3c3b7a1eec0bca1f9bed5a1efbac9a1edb9f0a1f437333934a1ee"));
  // A line enciphered by an independent implementation with that key.
  const std::string line = utf8ToGb18030("2015018 20150208 01 12 23 34 45 06 49 羊 火\r\n").value();
  const std::string stored = fromHex(
      "b0d3deda68511b8957cce86c10a7bf0b30591d82c07a575d0c6a6d2e86f9503c8cb0d0cde462a6baac95a0f506");
  EXPECT_EQ(recordCipher(line), stored);
  EXPECT_EQ(recordCipher(line, recordKey("")), stored);
  EXPECT_EQ(recordCipher(line, key), stored);
  EXPECT_NE(recordCipher(line, recordKey("另一个密钥")), stored);
}

TEST(RecordText, SplitsAtCrLfOutsideDoubleByteCharacters) {
  struct Case {
    std::string text;
    RecordLines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\nb\rc", {"a\nb\rc"}},
      // The text ends at the first zero byte.
      {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
      {std::string("\0a\r\n", 4), {}},
      // 中 then a separator; then a lead byte whose second byte is CR, which
      // hides that CR from the split.
      {"\xD6\xD0\r\nx", {"\xD6\xD0", "x"}},
      {"\x81\r\nx\r\ny", {"\x81\r\nx", "y"}},
      // Long runs of plain bytes are skipped a word at a time: separators at
      // every offset within a word, and a lead byte that ends one word and
      // hides the CR that starts the next.
      {"0123456789abcde\r\n0123456789abcdef\r\n01234567\r\n", {"0123456789abcde", "0123456789abcdef", "01234567"}},
      {"0123456\x81\r\n89abcdef\r\nz", {"0123456\x81\r\n89abcdef", "z"}},
      {"2015018 20150208 01 12 23 34 45 06 49 \xD1\xF2 \xBB\xF0\r\n\x80\xFF\r\n",
       {"2015018 20150208 01 12 23 34 45 06 49 \xD1\xF2 \xBB\xF0", "\x80\xFF"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitRecordText(c.text), c.lines) << c.text;
}

TEST(RecordText, CheckTellsRecordLinesFromOtherBytes) {
  struct Case {
    std::string bytes;
    bool looksRight;
  };
  const Case cases[] = {
      {utf8ToGb18030("2015018 20150208 01 12 23 34 45 06 49 羊 火\r\n").value(), true},
      {"2015018-20150208\r\nanything", true},
      {"2015018 20150208", true},
      {"", false},
      {"2015018 2015020", false},
      {"201501 20150208 01", false},
      {"2015018 2015O208 01", false},
      {"<html>2015018 20150208</html>", false},
      {"\r\n2015018 20150208", false},
      {std::string("2015018 2015\0" "208", 16), false},
      {recordCipher("2015018 20150208 01\r\n"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(looksLikeRecordLines(c.bytes), c.looksRight) << c.bytes;
}

TEST(RecordFile, FixtureReadsAsHistoryEndingWithItsNewestDraw) {
  std::ifstream in(ZANPO_FIXTURES "/records_2014_2015.Kiv", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(looksLikeRecordLines(recordCipher(bytes)));
  const RecordLines lines = readRecordFile(bytes);
  ASSERT_EQ(lines.size(), 313u);
  EXPECT_TRUE(lines.front().starts_with("2014001 2014"));
  EXPECT_TRUE(lines.back().starts_with("2015157 20151231"));
  EXPECT_FALSE(looksLikeRecordLines(recordCipher(bytes, recordKey("别的密钥"))));
}

}  // namespace
}  // namespace zanpo
