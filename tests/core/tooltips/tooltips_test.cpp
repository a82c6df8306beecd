#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/picking/filter_table.h"
#include "core/site.h"
#include "core/tooltips/tooltips.h"

namespace zanpo {
namespace {

const std::string kOpen = "<font color=#0000FF>";
const std::string kClose = "</font><br><hr color=red><br>" + std::string(site::kContactLine);

std::string bodyOf(std::string_view objectName) {
  const Tooltip* t = findTooltip(objectName, 2015);
  if (!t) return "<none>";
  if (!t->text.starts_with(kOpen) || !t->text.ends_with(kClose)) return "<bad frame>";
  return t->text.substr(kOpen.size(), t->text.size() - kOpen.size() - kClose.size());
}

TEST(Tooltips, Bodies) {
  struct Case {
    std::string_view objectName;
    std::string body;
  } cases[] = {
      {"A选择框_合13", "13合：49             (1码)"},
      {"A选择框_尾0", "0尾：10 20 30 40     (4码)"},
      {"A选择框_尾1", "1尾：01 11 21 31 41  (5码)"},
      {"A选择框_合1", "01合：01 10           (2码)"},
      {"T按钮_1合", "01合：01 10           (2码)"},
      {"A选择框_0头", "0头（一门）：01 02 03 04 05 06 07 08 09      (9码)"},
      {"T按钮_4头", "4头（五门）：40 41 42 43 44 45 46 47 48 49  (10码)"},
      {"A选择框_东码", "东　码：31 32 33 34 35 36 37 38 39 40 41 42     (12码)"},
      {"A选择框_北码", "北　码：01 02 03 04 05 06 43 44 45 46 47 48 49  (13码)"},
      {"A选择框_红波", "红波： 01 02 07 08 12 13 18 19 23 24 29 30 34 35 40 45 46   (17码)"},
      {"T按钮_绿波", "绿波： 05 06 11 16 17 21 22 27 28 32 33 38 39 43 44 49      (16码)"},
      {"A选择框_金号", "金号： 01 02 15 16 23 24 31 32 45 46   (10码)（每年一变）"},
      {"T按钮_金", "金号： 01 02 15 16 23 24 31 32 45 46   (10码)（每年一变）"},
      {"A选择框_金肖", "金肖：猴 鸡（固定不变）"},
      {"A选择框_土肖", "土肖：牛 龙 羊 狗（固定不变）"},
      {"A选择框_家畜", "家畜：牛 马 羊 鸡 狗 猪"},
      {"A选择框_后肖", "后肖：马 羊 猴 鸡 狗 猪"},
      {"T按钮_鼠", "鼠： 08 20 32 44 "},
      {"T按钮_羊", "羊： 01 13 25 37 49 "},
      {"A选择框_7余6", "7余6：06 13 20 27 34 41 48  (7码)"},
      {"A选择框_3余1", "3余1：01 04 07 10 13 16 19 22 25 28 31 34 37 40 43 46 49  (17码)"},
      {"F选择框_开奖记录显示详细项目",
       "开奖记录增加显示项目：总和、特头、特尾、特合、特单双、特大小、特波色、特合单双、特合大小、特尾大小、家野。"},
  };
  for (const Case& c : cases) EXPECT_EQ(bodyOf(c.objectName), c.body) << c.objectName;
}

TEST(Tooltips, TargetsAreTheFiltersTheStatisticsButtonsAndTwoHelpBoxes) {
  std::set<std::string> names;
  for (const Tooltip& t : tooltips(2015)) EXPECT_TRUE(names.insert(t.objectName).second) << t.objectName;
  EXPECT_EQ(names.size(), 249u);
  for (std::size_t i = 0; i < kFilterCount; ++i) EXPECT_TRUE(names.count(std::string(kFilters[i].objectName)));
  for (std::string_view none : {"肖01", "H01", "A选择框_累计", "T按钮_红", "T按钮_01合", "T按钮_金肖", "T按钮_东码"})
    EXPECT_EQ(findTooltip(none, 2015), nullptr) << none;
  const std::string query = bodyOf("G编辑框_数据");
  EXPECT_TRUE(query.starts_with("此处可以查询往期平码、特码、期数、日期、年份：<br><br><br>(1).查询平码"));
  EXPECT_NE(query.find("<br>              如‘p106’"), std::string::npos);
  EXPECT_NE(query.find("<br>                ‘p518’"), std::string::npos);
  EXPECT_NE(query.find("<br>              注：p为小写字母"), std::string::npos);
  EXPECT_TRUE(query.ends_with("如‘1988、2014’。<br><br>"));
}

// Every body with a count keeps at least one space between the list and
// the count: a Category without a column width would run them together.
TEST(Tooltips, CountsNeverTouchTheList) {
  for (const Tooltip& t : tooltips(2015)) {
    const std::string body = bodyOf(t.objectName);
    const auto count = body.find("码)");
    if (count == std::string::npos) continue;
    const auto open = body.rfind('(', count);
    ASSERT_NE(open, std::string::npos) << t.objectName;
    EXPECT_EQ(body[open - 1], ' ') << t.objectName;
  }
}

// The filters of the zodiac families list the Numbers of the tooltip's year.
TEST(Tooltips, ZodiacFamiliesFollowTheYear) {
  const auto body = [](std::string_view name, int year) {
    const Tooltip* t = findTooltip(name, year);
    return t ? t->text : std::string();
  };
  EXPECT_NE(body("A选择框_金号", 2015).find("01 02 15 16 23 24 31 32 45 46"), std::string::npos);
  EXPECT_NE(body("A选择框_金号", 2026).find("04 05 12 13 26 27 34 35 42 43"), std::string::npos);
  EXPECT_NE(body("T按钮_马", 2026).find("01 13 25 37 49"), std::string::npos);
  EXPECT_EQ(body("A选择框_红波", 2015), body("A选择框_红波", 2026));
}

}  // namespace
}  // namespace zanpo
