#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/site.h"
#include "tests/cli/run_cli.h"

namespace {

using zanpo::test::runCli;

const std::string kHead = "\r\n砚溪挑码助手2015\r\n" + std::string(zanpo::site::kSignature) + "\r\n";

TEST(PickingCommands, PrintExactly) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"category", "1合"}, "01 10\n"},
      {{"category", "红"}, "01 02 07 08 12 13 18 19 23 24 29 30 34 35 40 45 46\n"},
      {{"category", "东　码"}, "31 32 33 34 35 36 37 38 39 40 41 42\n"},
      {{"tooltip", "A选择框_合13"},
       "<font color=#0000FF>13合：49             (1码)</font><br><hr color=red><br>" +
           std::string(zanpo::site::kContactLine) + "\n"},
      {{"predict", "2015-02-08"},
       kHead +
           "预测时间：2015年2月8日\r\n预测单双：双\r\n预测大小：小\r\n预测杀头：1 0 3 头\r\n"
           "预测杀尾：0 5 1 尾\r\n预测杀肖：08 03 11 肖\r\n\r\n声明：仅供娱乐研究。\r\n\r\n"},
      {{"pick", "--state", "filter:A选择框_红波", "filter:A选择框_4头", "kill+:05 18 33"},
       "killed: 01 02 05 07 08 12 13 18 19 23 24 29 30 33 34 35 40 41 42 43 44 45 46 47 48 49\n"
       "down:\nchecked: A选择框_4头 A选择框_红波\n"},
      {{"pick", "--year", "2015", "--state", "filter:A选择框_阴肖", "filter:A选择框_吉肖", "filter:A选择框_阴肖"},
       "killed: 01 05 11 13 17 23 25 29 35 37 41 47 49\ndown: 01 05 11\nchecked: A选择框_吉肖\n"},
      {{"pick", "--state", "zodiac:02", "number:2", "filter:A选择框_单", "keep:０１ 0３", "reset"},
       "killed:\ndown:\nchecked:\n"},
      {{"pick", "--state", "zodiac:1", "keep+:01", "kill:"}, "killed:\ndown: 01\nchecked:\n"},
      {{"pick", "--numbers-only", "--zodiac-order", "--at", "2015-02-08 00:00:00", "keep:0102 ４９"},
       kHead + "\r\n挑码结果：01 02 10 49 (共４码)\r\n\r\n【2015年2月8日】\r\n"},
      {{"pick", "--year", "2015", "--zodiac-order", "--at", "2015-02-08 09:00:00", "filter:A选择框_0头", "filter:A选择框_1头",
        "filter:A选择框_2头", "filter:A选择框_3头"},
       kHead +
           "\r\n鼠：         44 \r\n牛：         43 \r\n虎：         42 \r\n兔：         41 \r\n"
           "龙：         40 \r\n蛇：            \r\n马：            \r\n羊：            49 \r\n"
           "猴：         48 \r\n鸡：         47 \r\n狗：         46 \r\n猪：         45 \r\n"
           "\r\n号码剩余：10码\r\n\r\n【2015年2月8日9时】\r\n"},
  };
  for (const auto& c : cases) {
    const auto r = runCli(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0] << " " << c.args[1] << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, "");
  }
}

// Without --year the commands work in today's lottery year; with it, in that one.
TEST(PickingCommands, YearOptionAndTheYearCommand) {
  const std::string slots2026 =
      "01\t马\n02\t蛇\n03\t龙\n04\t兔\n05\t虎\n06\t牛\n07\t鼠\n08\t猪\n09\t狗\n10\t鸡\n11\t猴\n12\t羊\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{"year", "2026-02-17"}, 0, "2026\t丙午\t马\n" + slots2026},
      {{"year", "2026-02-16"}, 0, "2025\t乙巳\t蛇\n01\t蛇\n02\t龙\n03\t兔\n04\t虎\n05\t牛\n06\t鼠\n07\t猪\n08\t狗\n09\t鸡\n10\t猴\n11\t羊\n12\t马\n"},
      {{"category", "马", "--year", "2026"}, 0, "01 13 25 37 49\n"},
      {{"--year", "2015", "category", "马"}, 2, ""},
      {{"category", "--year", "2015", "马"}, 0, "02 14 26 38\n"},
      {{"category", "金", "--year", "2026"}, 0, "04 05 12 13 26 27 34 35 42 43\n"},
      {{"pick", "--state", "--year", "2026", "filter:A选择框_火肖"}, 0,
       "killed: 01 02 13 14 25 26 37 38 49\ndown: 01 02\nchecked: A选择框_火肖\n"},
      {{"category", "马", "--year", "1900"}, 2, ""},
      {{"category", "马", "--year"}, 2, ""},
      {{"attributes", "--year", "20x6"}, 2, ""},
      {{"year", "2026-02-30"}, 2, ""},
      {{"year", "2026", "2027"}, 2, ""},
  };
  for (const auto& c : cases) {
    const auto r = runCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args[1] << ": " << r.err;
    if (c.status == 0) EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err.empty(), c.status == 0) << c.args[0] << " " << c.args[1];
  }
  const auto today = runCli({"year"});
  EXPECT_EQ(today.status, 0);
  EXPECT_EQ(std::count(today.out.begin(), today.out.end(), '\n'), 13);
  EXPECT_NE(runCli({"attributes", "--year", "2026"}).out.find("[2026年五行]"), std::string::npos);
  EXPECT_NE(runCli({"tooltip", "A选择框_金号", "--year", "2026"}).out.find("04 05 12 13 26 27"), std::string::npos);
}

TEST(PickingCommands, LeapDaysFollowTheGregorianCalendar) {
  struct Case {
    std::string date;
    int status;
  } cases[] = {{"2016-02-29", 0}, {"2000-02-29", 0}, {"2015-02-29", 2}, {"1900-02-29", 2}, {"2015-04-31", 2}};
  for (const auto& c : cases) EXPECT_EQ(runCli({"predict", c.date}).status, c.status) << c.date;
}

TEST(PickingCommands, AttributesPageText) {
  const auto r = runCli({"attributes"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("\r\n〓〓【尾数类】〓〓\r\n0尾：10 20 30 40\r\n"));
  EXPECT_TRUE(r.out.ends_with("\r\n右边码：05 06 07 12 13 14 19 20 21 25 26 27 28 32 33 34 35 39 40 41 42 46 47 48 49 "
                              "(25码)\r\n"));
}

TEST(PickingCommands, BadInputIsOneLineOnStderrAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"category", "紫波"},
      {"category"},
      {"tooltip", "肖01"},
      {"tooltip", "A选择框_不存在"},
      {"predict", "2015-02-30"},
      {"predict", "2015-2-8"},
      {"predict", "2015-13-01"},
      {"predict", "tomorrow"},
      {"attributes", "extra"},
      {"pick", "filter:A选择框_不存在"},
      {"pick", "zodiac:13"},
      {"pick", "zodiac:00"},
      {"pick", "number:50"},
      {"pick", "number:x1"},
      {"pick", "kil:01"},
      {"pick", "--at", "2015-02-08"},
      {"pick", "--at", "2015-02-08 24:00:00"},
      {"pick", "--at"},
      {"pick", "--state", "reset", "bogus"},
      // A line break inside the echoed argument must not split the message.
      {"category", "红\n波"},
      {"tooltip", "A选择框_红波\r\n"},
      {"predict", "2015-02-08\n"},
      {"pick", "filter:A选择框_红波\nfilter:A选择框_4头"},
  };
  for (const auto& args : cases) {
    const auto r = runCli(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    ASSERT_FALSE(r.err.empty()) << shown;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown << "-> " << r.err;
  }
}

}  // namespace
