#include <gtest/gtest.h>

#include <fstream>

#include "core/text/gb18030.h"
#include "tests/cli/run_cli.h"
#include "tests/support/record_file_generator.h"

namespace zanpo {
namespace {

std::string line(std::string_view issue, std::string_view special, std::string_view zodiac) {
  return *utf8ToGb18030("2015" + std::string(issue) + " 20150208 01 12 23 34 45 06 " + std::string(special) + " " +
                       std::string(zodiac) + " 金");
}

// Five draws, oldest first: 马 羊 马 鼠 马; the empty line is no draw.
std::string fixture() {
  return test::writeTemporary(
      "history.Kiv", test::recordFileBytes({line("001", "07", "马"), line("002", "49", "羊"), "", line("003", "07", "马"),
                                            line("004", "12", "鼠"), line("005", "31", "马")}));
}

TEST(CliHistory, OneLinePerValueWithCountOmissionAndLongestGap) {
  const std::string file = fixture();
  const auto zodiac = test::runCli({"history", file, "--by", "特肖"});
  ASSERT_EQ(zodiac.status, 0) << zodiac.err;
  EXPECT_EQ(zodiac.out,
            "鼠\t1\t1\t3\n"
            "牛\t0\t5\t5\n"
            "虎\t0\t5\t5\n"
            "兔\t0\t5\t5\n"
            "龙\t0\t5\t5\n"
            "蛇\t0\t5\t5\n"
            "马\t3\t0\t1\n"
            "羊\t1\t3\t3\n"
            "猴\t0\t5\t5\n"
            "鸡\t0\t5\t5\n"
            "狗\t0\t5\t5\n"
            "猪\t0\t5\t5\n");
  // The last two draws: 鼠 马.
  const auto lastTwo = test::runCli({"history", file, "--last", "2", "--by", "波色"});
  ASSERT_EQ(lastTwo.status, 0) << lastTwo.err;
  EXPECT_EQ(lastTwo.out, "红\t1\t1\t1\n绿\t0\t2\t2\n蓝\t1\t0\t1\n");
  // Without --by the special numbers themselves, all draws.
  const auto numbers = test::runCli({"history", file});
  ASSERT_EQ(numbers.status, 0) << numbers.err;
  EXPECT_TRUE(numbers.out.starts_with("01\t0\t5\t5\n")) << numbers.out;
  EXPECT_NE(numbers.out.find("\n07\t2\t2\t2\n"), std::string::npos) << numbers.out;
  EXPECT_TRUE(numbers.out.ends_with("\n49\t1\t3\t3\n")) << numbers.out;
}

TEST(CliHistory, BadInputIsOneLineOnStandardErrorAndStatusTwo) {
  const std::string file = fixture();
  const std::vector<std::vector<std::string>> cases = {
      {"history"},
      {"history", "/no/such/file.Kiv"},
      {"history", file, "--by"},
      {"history", file, "--by", "生肖"},
      {"history", file, "--by", "特肖\n"},
      {"history", file, "--last", "0"},
      {"history", file, "--last", "-3"},
      {"history", file, "--last", "10x"},
      {"history", file, "--wide", "1"},
  };
  for (const auto& args : cases) test::expectRefused(args);
}

}  // namespace
}  // namespace zanpo
