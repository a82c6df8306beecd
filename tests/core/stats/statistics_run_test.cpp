#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/stats/statistics_run.h"
#include "tests/core/stats/reference_rules.h"
#include "tests/core/stats/tip_text.h"
#include "tests/core/stats/worked_example.h"

namespace zanpo::stats {
namespace {

// The section of the report that begins with "【title】", without the empty
// line in front; empty when the report leaves it out.
std::string sectionOf(const std::string& report, const std::string& title) {
  const std::size_t start = report.find("【" + title + "】");
  if (start == std::string::npos) return {};
  const std::size_t end = report.find("\r\n\r\n", start);
  return report.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

bool hasLine(const std::string& section, const std::string& line) {
  return ("\r\n" + section).find("\r\n" + line + "\r\n") != std::string::npos;
}

std::string repeated(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

TEST(Statistics, WorkedExampleByteForByte) {
  EXPECT_EQ(runStatistics(kWorkedExampleInput, false, 2015), kWorkedExampleReport);
}

TEST(Statistics, NothingToCountLeavesTheNumberSectionAlone) {
  std::string numbers;
  for (int n = 1; n <= 49; ++n) numbers += (n < 10 ? "0" : "") + std::to_string(n) + " ";
  const std::string expected = "【综合统计】(总次数:０次)\r\n〖００次〗" + numbers + " (共４９码)\r\n";
  for (const char* input : {"", "hello, 世界\r\n", "5 6 7 00 50 99", "【06】"}) {
    EXPECT_EQ(runStatistics(input, true, 2015), expected) << input;
  }
}

TEST(Statistics, SectionsShowWhatEachFamilyCounts) {
  struct Case {
    std::string input;
    bool brackets;
    std::string title;
    std::string line;  // a whole line of the section; empty: the section is left out
  };
  const Case cases[] = {
      {"红", false, "综合统计", "【综合统计】(总次数:１７次)"},
      {"红", false, "波色统计", "〖００次〗绿 蓝 "},
      {"红", false, "波色统计", "〖０１次〗红 "},
      {"红双", false, "波色统计", ""},
      {"红双", false, "单双统计", ""},
      {"大单 合双 4头单 小双", false, "单双统计", ""},
      {"大单 小双 大尾 小尾 合大 合小", false, "大小统计", ""},
      {"11合", false, "综合统计", "〖０１次〗29 38 47  (共３码)"},
      {"11合", false, "合数统计", "〖０１次〗11合 "},
      {"11合", false, "合数统计", "〖００次〗1合 2合 3合 4合 5合 6合 7合 8合 9合 10合 12合 13合 "},
      {"3合尾", false, "合尾统计", "〖０１次〗3合尾 "},
      {"3合尾", false, "合数统计", ""},
      {"０头单", false, "半头统计", "〖０１次〗0头单 "},
      {"０头单", false, "头数统计", ""},
      {"０头单", false, "单双统计", "〖０１次〗单 "},
      {"３余０", false, "综合统计", "【综合统计】(总次数:１６次)"},
      {"３余０", false, "模三类统计", ""},
      {"3余0", false, "模三类统计", "〖０１次〗3余0 "},
      {"龍 馬", false, "生肖统计", "〖０１次〗龙 马 "},
      {"龍馬", false, "生肖统计", "〖０１次〗龙 马 "},
      {"鶏 兎", false, "综合统计", "〖０１次〗05 11 17 23 29 35 41 47  (共８码)"},
      {repeated("马 ", 12), false, "生肖统计", "〖１２次〗马 "},
      {repeated("马 ", 100), false, "生肖统计", "〖１００次〗马 "},
      {"2014", false, "综合统计", "〖０１次〗01 14 20  (共３码)"},
      {"20150208", false, "综合统计", "〖０２次〗20  (共１码)"},
      {"20150208", false, "综合统计", "〖０１次〗01 02 08 15  (共４码)"},
      {"０６", false, "综合统计", "〖０１次〗06  (共１码)"},
      {"【06】", false, "综合统计", "〖０１次〗06  (共１码)"},
      {"（06)", true, "综合统计", "〖０１次〗06  (共１码)"},
      {") 05 (x)", true, "综合统计", "〖０１次〗05  (共１码)"},
      {"05 (06", true, "综合统计", "〖０１次〗05 06  (共２码)"},
      {"马13合", false, "综合统计", "〖０１次〗02 14 26 38 49  (共５码)"},
      // Stray bytes are no characters: deleting "红双" must not join the lead
      // byte in front with the bytes behind into a new "红".
      {"\xE7红双\xBA\xA2双", false, "波色统计", ""},
      {"\xE7红双\xBA\xA2双", false, "单双统计", "〖０１次〗双 "},
  };
  for (const auto& c : cases) {
    const std::string section = sectionOf(runStatistics(c.input, c.brackets, 2015), c.title);
    if (c.line.empty()) {
      EXPECT_EQ(section, "") << c.input << " / " << c.title;
    } else {
      EXPECT_TRUE(hasLine(section, c.line)) << c.input << " / " << c.title << "\n" << section;
    }
  }
}

// The run counts piece by piece; each family counting the whole base text on
// its own must give the same report, however names and deletions meet.
TEST(Statistics, CountingPieceByPieceEqualsCountingTheWholeText) {
  const std::vector<std::string> tricky = {
      "红红单单 大大单双 13合尾 111合 0头头单 3余3余00 12合合 红 蓝双双",
      "龍馬 鷄兎 紅單 藍雙 閤單 頭 餘 ０６ １１合 ３余０ 2015年02月08日 第０３３期",
      "(红)双 【大】单 13(合)尾 x(1)1合",
      "\xE7红双\xBA\xA2双 \xE5红单\x8F\x8C",
  };
  const char* fragments[] = {"红", "蓝", "绿", "单", "双", "大", "小", "合", "尾", "头", "段", "余", "马",
                             "龍", "單", "頭", "餘", "0",  "1",  "3",  "4",  "9",  "０", "６", "１",
                             " ",  "，", "\r\n", "(", ")", "【", "】", "x",  "红单", "11合", "3余0", "金",
                             "\xE7", "\xBA\xA2"};
  std::mt19937 random(20150208);
  std::vector<std::string> inputs = tricky;
  for (int i = 0; i < 300; ++i) {
    std::string input;
    const int length = static_cast<int>(random() % 40);
    for (int j = 0; j < length; ++j) input += fragments[random() % std::size(fragments)];
    inputs.push_back(input);
  }
  for (const auto& input : inputs) {
    for (bool brackets : {false, true}) {
      ASSERT_EQ(runStatistics(input, brackets, 2015), reportFamilyByFamily(input, brackets)) << input;
    }
  }
}

// Text as players paste it: many brackets of every kind, whose deletions join
// Numbers and names across the gap ("1【x】2", "马(y)(z)13合"), stray closing
// brackets, full-width digits and traditional names. Counted from the parts
// that stay, with the pieces the deletions join put right, it must give the
// report of the literal rules.
TEST(Statistics, TipTextGivesTheReportOfTheLiteralRules) {
  const std::vector<std::string> joins = {
      "1【x】2 (a)3(b)4 06（马）07 红【】单 3【1】合(2)尾",
      "12[x]34[y]56 马(y)(z)13合 〖a〗〖b〗 0头【】【】单 (((x)) 5）",
      "【1】【2】12 (3(4)5)6 7(8)9(8)0 龍[1]馬[]鶏 ０【】６",
  };
  for (const auto& input : joins) {
    for (bool brackets : {false, true}) {
      ASSERT_EQ(runStatistics(input, brackets, 2015), reportFamilyByFamily(input, brackets)) << input;
    }
  }
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    const std::string input = TipTextGenerator(seed).text(1500 + seed * 50);
    for (bool brackets : {false, true}) {
      ASSERT_EQ(runStatistics(input, brackets, 2015), reportFamilyByFamily(input, brackets)) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace zanpo::stats
