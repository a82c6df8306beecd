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
    EXPECT_EQ(recordCipher(std::string(c.plain), c.key), fromHex(c.cipherHex)) << c.key;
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
      {"2015018 20150208 01 12 23 34 45 06 49 \xD1\xF2 \xBB\xF0\r\n\x80\xFF\r\n",
       {"2015018 20150208 01 12 23 34 45 06 49 \xD1\xF2 \xBB\xF0", "\x80\xFF"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordLines::fromText(c.text), c.lines) << c.text;
}

TEST(RecordText, TheFirstFaultNamesItsLine) {
  const std::string line = utf8ToGb18030("2015018 20150208 01 12 23 34 45 06 49 羊 火").value();
  const std::string other = utf8ToGb18030("2015019 20150210 02 13 24 35 46 07 48 马 金").value();
  const auto with = [&](std::size_t at, std::string_view bytes) { return std::string(line).replace(at, bytes.size(), bytes); };
  using Kind = HistoryFault::Kind;
  struct Case {
    const char* name;
    std::string bytes;
    Kind kind;
    std::size_t line = 0;
  };
  const Case cases[] = {
      {"one line", line + "\r\n", Kind::None},
      {"two lines, no final line end", line + "\r\n" + other, Kind::None},
      {"stretched where the reader skips", utf8ToGb18030("2015018 20150208 01 12 23 34 45 06 49 羊 xx 火").value(), Kind::None},
      {"dated tomorrow, the latest date allowed", with(8, "20150211"), Kind::None},
      {"empty", "", Kind::Empty},
      {"an empty line between", line + "\r\n\r\n" + other + "\r\n", Kind::NotARecordLine, 2},
      {"good line then an HTML page", line + "\r\n<html><body>404</body></html>\r\n", Kind::NotARecordLine, 2},
      {"good line then zero bytes", line + "\r\n" + std::string(40, '\0'), Kind::NotARecordLine, 2},
      {"a zero byte where the reader skips", utf8ToGb18030("2015018 20150208 01 12 23 34 45 06 49 羊 x").value() +
                                                 std::string(1, '\0') + utf8ToGb18030("火").value(),
       Kind::NotARecordLine, 1},
      {"one byte short", line.substr(0, line.size() - 1), Kind::NotARecordLine, 1},
      {"letter in the year/issue", with(3, "O"), Kind::NotARecordLine, 1},
      {"letter in the date", with(12, "O"), Kind::NotARecordLine, 1},
      {"drawn Number 00", with(17, "00"), Kind::NotARecordLine, 1},
      {"drawn Number 50", with(32, "50"), Kind::NotARecordLine, 1},
      {"special Number 50", with(35, "50"), Kind::NotARecordLine, 1},
      {"no zodiac", with(38, "xx"), Kind::NotARecordLine, 1},
      {"no element", with(41, "xx"), Kind::NotARecordLine, 1},
      {"deciphered with the wrong key", recordCipher(line + "\r\n"), Kind::NotARecordLine, 1},
      {"a last line dated 99999999", line + "\r\n" + other.substr(0, 8) + "99999999" + other.substr(16), Kind::DatedAhead, 2},
      {"dated the day after tomorrow", other + "\r\n" + with(8, "20150212"), Kind::DatedAhead, 2},
  };
  for (const auto& c : cases) {
    const HistoryFault fault = firstFault(c.bytes, "20150211");
    EXPECT_EQ(fault.kind, c.kind) << c.name;
    EXPECT_EQ(fault.line, c.line) << c.name;
  }
  EXPECT_EQ(firstFault(with(8, "99999999"), "20150211").drawDate, "99999999");
}

// A history is held once: its lines are views into the very buffer that the
// file's bytes came in, deciphered where they lay; a line added later goes
// to the same text.
TEST(RecordFile, LinesAreTheBufferTheFileCameIn) {
  const std::string text = utf8ToGb18030("2015018 20150208 01 12 23 34 45 06 49 羊 火\r\n"
                                         "2015019 20150210 06 07 08 09 10 11 08 猴 金\r\n")
                               .value();
  std::string bytes = recordCipher(text);
  const char* buffer = bytes.data();
  RecordLines lines = readRecordFile(std::move(bytes));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].data(), buffer);
  EXPECT_EQ(lines[1].data(), buffer + 45);
  EXPECT_EQ(std::string(lines[1]) + "\r\n", text.substr(45));
  lines.push_back("x");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(std::string(lines[1]) + "\r\n", text.substr(45));
  EXPECT_EQ(lines.back(), "x");
}

TEST(RecordFile, FixtureReadsAsHistoryEndingWithItsNewestDraw) {
  std::ifstream in(ZANPO_FIXTURES "/records_2014_2015.Kiv", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(firstFault(recordCipher(bytes), "20160101").none());
  const RecordLines lines = readRecordFile(bytes);
  ASSERT_EQ(lines.size(), 313u);
  EXPECT_TRUE(lines.front().starts_with("2014001 2014"));
  EXPECT_TRUE(lines.back().starts_with("2015157 20151231"));
  EXPECT_FALSE(firstFault(recordCipher(bytes, recordKey("别的密钥")), "20160101").none());
}

}  // namespace
}  // namespace zanpo
