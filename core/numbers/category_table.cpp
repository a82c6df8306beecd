/*
 * Builds every named Category of the Numbers as a NumberMask and indexes it by name, one table per
 * lottery year. Families that do not depend on the year are built once into a static vector that
 * every table shares. The element and zodiac-based families are rebuilt for each year from the
 * slot each animal holds that year. Each table holds pointers to both sets, stable-sorted by
 * family, and a map from every non-empty name of a row to that row. Tables come from ofYear, which
 * builds each year once under the YearCache lock.
 */
#include "core/numbers/category_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "core/numbers/elements.h"
#include "core/numbers/year_cache.h"
#include "core/numbers/zodiac.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

using Rule = std::function<bool(Number)>;

// Tests each Number 1..49 exactly once; bit 0 and the bits above 49 stay clear.
NumberMask maskWhere(const Rule& rule) {
  NumberMask mask = 0;
  for (Number n = 1; n <= kNumberCount; ++n)
    if (rule(n)) mask |= bitOf(n);
  return mask;
}

// Unites the whole slots the animals hold in that year, so a six-animal group such as 家畜 covers
// every Number of six slots.
NumberMask maskOfAnimals(const std::vector<std::string_view>& animals, int year) {
  NumberMask mask = 0;
  for (auto animal : animals) mask |= maskOfSlot(slotOfAnimalInYear(animal, year));
  return mask;
}

// "01 13 25" -> mask; the board regions are fixed lists, not rules.
NumberMask maskOfList(std::string_view list) {
  NumberMask mask = 0;
  // Reads two digits every three characters, so a list needs zero-padded numbers with one
  // separator between them: in "01 13 25" it reads 01 at 0, 13 at 3 and 25 at 6, and i + 1 < size
  // stops before a lone trailing character.
  for (std::size_t i = 0; i + 1 < list.size(); i += 3) mask |= bitOf((list[i] - '0') * 10 + (list[i + 1] - '0'));
  return mask;
}

struct AnimalRow {
  std::string_view name;
  std::vector<std::string_view> animals;
};

// Function-local static, built on first call and kept for the program, which lets fixedAnimalsOf
// return pointers into it.
const std::vector<AnimalRow>& elementsByZodiac() {
  static const std::vector<AnimalRow> rows = {
      {"金肖", {"猴", "鸡"}},
      {"木肖", {"虎", "兔"}},
      {"水肖", {"鼠", "猪"}},
      {"火肖", {"蛇", "马"}},
      {"土肖", {"牛", "龙", "羊", "狗"}},
  };
  return rows;
}

const std::vector<AnimalRow>& zodiacGroups() {
  static const std::vector<AnimalRow> rows = {
      {"家畜", {"牛", "马", "羊", "鸡", "狗", "猪"}},      {"野兽", {"鼠", "虎", "兔", "龙", "蛇", "猴"}},
      {"阴肖", {"鼠", "龙", "蛇", "马", "狗", "猪"}},      {"阳肖", {"牛", "虎", "兔", "羊", "猴", "鸡"}},
      {"吉肖", {"兔", "龙", "蛇", "马", "羊", "鸡"}},      {"凶肖", {"鼠", "牛", "虎", "猴", "狗", "猪"}},
      {"单笔画生肖", {"鼠", "龙", "蛇", "马", "鸡", "猪"}}, {"双笔画生肖", {"牛", "虎", "兔", "羊", "猴", "狗"}},
      {"天肖", {"牛", "兔", "龙", "马", "猴", "猪"}},      {"地肖", {"鼠", "虎", "蛇", "羊", "鸡", "狗"}},
      {"前肖", {"鼠", "牛", "虎", "兔", "龙", "蛇"}},      {"后肖", {"马", "羊", "猴", "鸡", "狗", "猪"}},
  };
  return rows;
}

struct RegionRow {
  std::string_view name;
  std::string_view displayName;  // the compass regions carry an ideographic space
  std::string_view list;
};

constexpr std::array<RegionRow, 12> kRegions = {{
    {"东码", "东　码", "31 32 33 34 35 36 37 38 39 40 41 42"},
    {"南码", "南　码", "19 20 21 22 23 24 25 26 27 28 29 30"},
    {"西码", "西　码", "07 08 09 10 11 12 13 14 15 16 17 18"},
    {"北码", "北　码", "01 02 03 04 05 06 43 44 45 46 47 48 49"},
    {"前落码", "前落码", "01 02 03 04 05 06 07 08 17 18 19 20 21 22 23 24 33 34 35 36 37 38 39 40"},
    {"后落码", "后落码", "09 10 11 12 13 14 15 16 25 26 27 28 29 30 31 32 41 42 43 44 45 46 47 48 49"},
    {"内围码", "内围码", "09 10 11 12 13 16 17 18 19 20 23 24 25 26 27 30 31 32 33 34 37 38 39 40 41"},
    {"外围码", "外围码", "01 02 03 04 05 06 07 08 14 15 21 22 28 29 35 36 42 43 44 45 46 47 48 49"},
    {"楼上码", "楼上码", "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 25 26 27 28"},
    {"楼下码", "楼下码", "22 23 24 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49"},
    {"左边码", "左边码", "01 02 03 04 08 09 10 11 15 16 17 18 22 23 24 29 30 31 36 37 38 43 44 45"},
    {"右边码", "右边码", "05 06 07 12 13 14 19 20 21 25 26 27 28 32 33 34 35 39 40 41 42 46 47 48 49"},
}};

struct RuleRow {
  std::string_view name;
  Rule rule;
};

// 大 is 25..49 and 小 is 1..24; 大尾 and 小尾 split on the last digit and the 合 rows on digitSum, so 49
// (sum 13) is 合单 and 合大 while 10 (sum 1) is 合单 and 合小.
const std::vector<RuleRow>& sizeParityRows() {
  // Captureless statics, so the lambdas of the rows below can call them without capturing
  // anything.
  static const auto big = [](Number n) { return n >= 25; };
  static const auto odd = [](Number n) { return n % 2 == 1; };
  static const std::vector<RuleRow> rows = {
      {"大", big},
      {"小", [](Number n) { return !big(n); }},
      {"单", odd},
      {"双", [](Number n) { return !odd(n); }},
      {"大单", [](Number n) { return big(n) && odd(n); }},
      {"大双", [](Number n) { return big(n) && !odd(n); }},
      {"小单", [](Number n) { return !big(n) && odd(n); }},
      {"小双", [](Number n) { return !big(n) && !odd(n); }},
      {"大尾", [](Number n) { return tailOf(n) >= 5; }},
      {"小尾", [](Number n) { return tailOf(n) <= 4; }},
      {"合单", [](Number n) { return digitSum(n) % 2 == 1; }},
      {"合双", [](Number n) { return digitSum(n) % 2 == 0; }},
      {"合大", [](Number n) { return digitSum(n) >= 7; }},
      {"合小", [](Number n) { return digitSum(n) <= 6; }},
  };
  return rows;
}

constexpr std::array<std::string_view, 5> kDoors = {"（一门）", "（二门）", "（三门）", "（四门）", "（五门）"};
constexpr std::array<std::string_view, 3> kWaves = {"红", "蓝", "绿"};

// Collects Categories in build order, which becomes their order inside a family in the table.
class Builder {
 public:
  std::vector<Category> rows;

  // Every per-use name starts equal to name and callers overwrite them afterwards; the returned
  // reference is good only until the next add, because push_back may reallocate rows, so each
  // caller finishes with it first.
  Category& add(std::string name, CategoryFamily family, NumberMask mask) {
    Category c;
    c.family = family;
    c.mask = mask;
    c.members = numbersIn(mask);
    c.statsName = name;
    c.tooltipName = name;
    c.attributesName = name;
    c.name = std::move(name);
    rows.push_back(std::move(c));
    return rows.back();
  }
  Category& addRule(std::string name, CategoryFamily family, const Rule& rule) {
    return add(std::move(name), family, maskWhere(rule));
  }
};

// The families that are the same in every year.
std::vector<Category> buildFixedCategories() {
  Builder b;
  using F = CategoryFamily;
  const auto s = [](int i) { return std::to_string(i); };

  for (int t = 0; t <= 9; ++t) b.addRule(s(t) + "尾", F::Tail, [t](Number n) { return tailOf(n) == t; });
  for (int t = 0; t <= 9; ++t)
    b.addRule(s(t) + "合尾", F::SumTail, [t](Number n) { return digitSum(n) % 10 == t; });
  // The canonical name is padded by twoDigit, as in 01合, while statsName keeps the plain number,
  // so 1合 and 01合 find the same row; sums stop at 13 because 49 gives 4 + 9.
  for (int sum = 1; sum <= 13; ++sum)
    b.addRule(twoDigit(sum) + "合", F::DigitSum, [sum](Number n) { return digitSum(n) == sum; }).statsName =
        s(sum) + "合";
  // Head h holds the Numbers of tens digit h, so 0头 is 01..09 and 4头 is 40..49; the tooltip and
  // attributes names add the door label, as in 0头（一门）.
  for (int h = 0; h <= 4; ++h) {
    auto& c = b.addRule(s(h) + "头", F::Head, [h](Number n) { return headOf(n) == h; });
    c.tooltipName = c.attributesName = c.name + std::string(kDoors[static_cast<std::size_t>(h)]);
  }
  for (int h = 0; h <= 4; ++h) {
    b.addRule(s(h) + "头单", F::HalfHead, [h](Number n) { return headOf(n) == h && n % 2 == 1; });
    b.addRule(s(h) + "头双", F::HalfHead, [h](Number n) { return headOf(n) == h && n % 2 == 0; });
  }
  // segmentOf cuts 1..49 into runs of seven: 1段 is 01..07 and 7段 is 43..49.
  for (int k = 1; k <= 7; ++k) b.addRule(s(k) + "段", F::Segment, [k](Number n) { return segmentOf(n) == k; });
  for (const auto& row : sizeParityRows()) b.addRule(std::string(row.name), F::SizeParity, row.rule);
  // Twenty rows, remainder taken of the Number itself: 6余0 is 6, 12, ..., 48.
  for (int m : {3, 4, 6, 7})
    for (int r = 0; r < m; ++r)
      b.addRule(s(m) + "余" + s(r), F::Remainder, [m, r](Number n) { return n % m == r; });
  // The stats and attributes names drop 波, so both 红 and 红波 find this row.
  for (auto wave : kWaves) {
    auto& c = b.addRule(std::string(wave) + "波", F::Wave, [wave](Number n) { return waveOf(n) == wave; });
    c.statsName = c.attributesName = std::string(wave);
  }
  // Odd before even, giving 红单 红双 蓝单 蓝双 绿单 绿双 in table order.
  for (auto wave : kWaves)
    for (int parity : {1, 0})
      b.addRule(std::string(wave) + (parity ? "单" : "双"), F::HalfWave,
                [wave, parity](Number n) { return waveOf(n) == wave && n % 2 == parity; });
  for (const auto& row : kRegions) {
    auto& c = b.add(std::string(row.name), F::Region, maskOfList(row.list));
    c.statsName.clear();
    c.tooltipName = c.attributesName = std::string(row.displayName);
  }
  return std::move(b.rows);
}

// Built once for the program and shared: the all_ of every CategoryTable points into this vector.
const std::vector<Category>& fixedCategories() {
  static const std::vector<Category> rows = buildFixedCategories();
  return rows;
}

// The families that follow the year: which slot an animal sits in, and the
// element of each Number.
std::vector<Category> buildYearlyCategories(int year) {
  Builder b;
  using F = CategoryFamily;
  // Each Number takes the 纳音 element of the year Y - n + 1; the row is named like 金号 and its
  // statsName is the bare element.
  for (auto element : kElements)
    b.addRule(std::string(element) + "号", F::ElementByNumber, [element, year](Number n) {
       return elementOfNumberInYear(n, year) == element;
     }).statsName = std::string(element);
  // These rows and the zodiac groups record their animals and clear statsName, so the bare element
  // name 金 is indexed only for the 金号 row.
  for (const auto& row : elementsByZodiac()) {
    auto& c = b.add(std::string(row.name), F::ElementByZodiac, maskOfAnimals(row.animals, year));
    c.animals = row.animals;
    c.statsName.clear();
  }
  for (const auto& row : zodiacGroups()) {
    auto& c = b.add(std::string(row.name), F::ZodiacGroup, maskOfAnimals(row.animals, year));
    c.animals = row.animals;
    c.statsName.clear();
  }
  // One row per animal in traditional order, holding its whole slot; attributesName is the slot as
  // 01肖..12肖, so in 2015 羊 sits in slot 1 and is also found as 01肖.
  for (auto animal : kTraditionalAnimals) {
    const int slot = slotOfAnimalInYear(animal, year);
    auto& c = b.add(std::string(animal), F::Zodiac, maskOfSlot(slot));
    c.animals = {animal};
    c.attributesName = twoDigit(slot) + "肖";
  }
  return std::move(b.rows);
}

}  // namespace

// Searches only the two static animal tables, so single animals and every other name give nullptr;
// the returned pointer stays valid for the program.
const std::vector<std::string_view>* fixedAnimalsOf(std::string_view name) {
  for (const auto* rows : {&elementsByZodiac(), &zodiacGroups()})
    for (const AnimalRow& row : *rows)
      if (row.name == name) return &row.animals;
  return nullptr;
}

// yearly_ is filled in the initializer list and never changed after, so the pointers taken into it
// here and the string_view keys of byName_ stay valid for the table's life; std::as_const gives
// both list elements the same pointer type.
CategoryTable::CategoryTable(int year) : year_(year), yearly_(buildYearlyCategories(year)) {
  for (const std::vector<Category>* rows : {&fixedCategories(), &std::as_const(yearly_)})
    for (const Category& c : *rows) all_.push_back(&c);
  // Stable, so each family keeps its build order; families follow the enum, which interleaves
  // fixed and yearly families, Region coming between ZodiacGroup and Zodiac.
  std::stable_sort(all_.begin(), all_.end(),
                   [](const Category* a, const Category* b) { return a->family < b->family; });
  // Indexes all four names and skips cleared ones; emplace keeps the first entry for a key, so a
  // row whose names coincide is indexed once and a name shared by two rows resolves to the one met
  // first in all_.
  for (const Category* c : all_)
    for (const std::string* n : {&c->name, &c->statsName, &c->tooltipName, &c->attributesName})
      if (!n->empty()) byName_.emplace(*n, c);
}

const CategoryTable& CategoryTable::ofYear(int year) {
  static YearCache<CategoryTable> tables;
  // Built with new because the constructor is private and std::make_unique could not call it; the
  // lambda, written inside a member, can.
  return tables.get(year, [](int y) { return std::unique_ptr<const CategoryTable>(new CategoryTable(y)); });
}

const Category* CategoryTable::find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const Category& CategoryTable::at(std::string_view name) const {
  const Category* c = find(name);
  if (!c) std::abort();
  return *c;
}

}  // namespace zanpo
