#include "core/stats/expansion_table.h"

#include <memory>

#include "core/numbers/category_table.h"
#include "core/numbers/year_cache.h"
#include "core/stats/statistics_families.h"
#include "core/text/number_text.h"

namespace zanpo::stats {
namespace {

constexpr std::string_view kSteps[] = {
    "鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪",
    "金 木 水 火 土",
    "0尾 1尾 2尾 3尾 4尾 5尾 6尾 7尾 8尾 9尾",
    "红双 红单 蓝双 蓝单 绿双 绿单",
    "红 绿 蓝",
    "大单 小单 大双 小双",
    "大尾 小尾",
    "合单 合双 合大 合小",
    "大 小",
    "0合尾 1合尾 2合尾 3合尾 4合尾 5合尾 6合尾 7合尾 8合尾 9合尾",
    "11合 12合 13合 1合 2合 3合 4合 5合 6合 7合 8合 9合 10合",
    "0头单 1头单 2头单 3头单 4头单 0头双 1头双 2头双 3头双 4头双",
    "0头 1头 2头 3头 4头",
    "单 双",
    "1段 2段 3段 4段 5段 6段 7段",
    "3余0 3余1 3余2 4余0 4余1 4余2 4余3 6余0 6余1 6余2 6余3 6余4 6余5 7余0 7余1 7余2 7余3 7余4 7余5 7余6",
};

}  // namespace

const std::vector<std::string_view>& expansionNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (auto step : kSteps)
      for (auto name : words(step)) out.push_back(name);
    return out;
  }();
  return names;
}

const std::vector<Expansion>& expansionTable(int year) {
  static YearCache<std::vector<Expansion>> tables;
  return tables.get(year, [](int y) {
    const CategoryTable& categories = CategoryTable::ofYear(y);
    auto table = std::make_unique<std::vector<Expansion>>();
    for (auto name : expansionNames()) table->push_back({name, " " + listText(categories.at(name).members) + " "});
    return std::unique_ptr<const std::vector<Expansion>>(std::move(table));
  });
}

}  // namespace zanpo::stats
