#include "core/tooltips/tooltips.h"

#include <memory>

#include "core/numbers/category_table.h"
#include "core/numbers/year_cache.h"
#include "core/picking/filter_table.h"
#include "core/site.h"
#include "core/tooltips/category_tooltip.h"

namespace zanpo {
namespace {

constexpr std::string_view kQueryBoxHelp =
    "此处可以查询往期平码、特码、期数、日期、年份：<br><br><br>"
    "(1).查询平码：输入四位数数据，即可查询落球序6个平码开某号的数据。<br>"
    "              如‘p106’表示查询第1个平码是开06号的往期数据；<br>"
    "                ‘p518’表示查询第5个平码是开18号的往期数据；<br>"
    "              注：p为小写字母，p1为第1平码，p2为第2平码，以此类推。<br><br>"
    "(2).查询特码：输入两位数特码，如‘08’；<br><br>"
    "(3).查询期数：输入三位数期数，如‘018、118’；<br><br>"
    "(4).查询日期：输入四位数日期，如1月8日输入‘0108’；<br><br>"
    "(5).查询年份：输入四位数年份，如‘1988、2014’。<br><br>";

constexpr std::string_view kRecordDetailsHelp =
    "开奖记录增加显示项目：总和、特头、特尾、特合、特单双、特大小、特波色、特合单双、特合大小、特尾大小、家野。";

std::vector<Tooltip> buildTooltips(int year) {
  std::vector<Tooltip> all;
  const CategoryTable& table = CategoryTable::ofYear(year);
  for (const FilterSpec& f : kFilters)
    all.push_back({std::string(f.objectName), tooltipFrame(categoryTooltipBody(table.at(f.category)))});
  for (const Category* c : table.all())
    if (!c->statsName.empty()) all.push_back({statisticsButtonName(*c), tooltipFrame(categoryTooltipBody(*c))});
  all.push_back({"G编辑框_数据", tooltipFrame(kQueryBoxHelp)});
  all.push_back({"F选择框_开奖记录显示详细项目", tooltipFrame(kRecordDetailsHelp)});
  return all;
}

}  // namespace

std::string statisticsButtonName(const Category& c) {
  return "T按钮_" + (c.family == CategoryFamily::Wave ? c.name : c.statsName);
}

std::string tooltipFrame(std::string_view body) {
  std::string text = "<font color=#0000FF>";
  text += body;
  text += "</font><br><hr color=red><br>";
  text += site::kContactLine;
  return text;
}

const std::vector<Tooltip>& tooltips(int year) {
  static YearCache<std::vector<Tooltip>> byYear;
  return byYear.get(year, [](int y) { return std::make_unique<const std::vector<Tooltip>>(buildTooltips(y)); });
}

const Tooltip* findTooltip(std::string_view objectName, int year) {
  for (const Tooltip& t : tooltips(year))
    if (t.objectName == objectName) return &t;
  return nullptr;
}

}  // namespace zanpo
