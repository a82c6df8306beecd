#pragma once
// The one table of every named category of Numbers.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/numbers/number.h"

namespace zanpo {

enum class CategoryFamily {
  Tail,             // 0尾 .. 9尾
  SumTail,          // 0合尾 .. 9合尾
  DigitSum,         // 01合 .. 13合
  Head,             // 0头 .. 4头
  HalfHead,         // 0头单 .. 4头双
  Segment,          // 1段 .. 7段
  SizeParity,       // 大 小 单 双 大单 ... 合小
  Remainder,        // 3余0 .. 7余6
  Wave,             // 红波 蓝波 绿波
  HalfWave,         // 红单 .. 绿双
  ElementByNumber,  // 金号 .. 土号
  ElementByZodiac,  // 金肖 .. 土肖
  ZodiacGroup,      // 家畜 野兽 ... 后肖
  Region,           // 东码 南码 西码 北码 前落码 ... 右边码
  Zodiac,           // 鼠 .. 猪
};

struct Category {
  std::string name;  // canonical
  CategoryFamily family;
  std::vector<Number> members;  // ascending
  NumberMask mask = 0;
  // The animals a zodiac-based Category is made of (element by zodiac,
  // zodiac group, single zodiac), in table order; empty otherwise.
  std::vector<std::string_view> animals;
  // Per-use names; statsName is empty where the statistics do not use it.
  std::string statsName;
  std::string tooltipName;
  std::string attributesName;

  bool contains(Number n) const { return (mask & bitOf(n)) != 0; }
};

// The animals of a Category that is fixed as animals (金肖 .. 土肖 and the
// zodiac groups: 家畜 is 牛 马 羊 鸡 狗 猪 in every year); nullptr for any
// other name.
const std::vector<std::string_view>* fixedAnimalsOf(std::string_view name);

// The table of one lottery year. The zodiac animal of each slot and the
// element of each Number follow from the year; every other family is the
// same in every year and shared by all the tables.
class CategoryTable {
 public:
  // Built on first use and kept for the life of the program; safe from any
  // thread.
  static const CategoryTable& ofYear(int year);

  int year() const { return year_; }
  // 144 Categories, families in the order of CategoryFamily, rows in table order.
  const std::vector<const Category*>& all() const { return all_; }
  // Canonical or any per-use name ("1合" and "01合", "红" and "红波",
  // "东　码" and "东码", "01肖" and, in 2015, "羊"); nullptr when unknown.
  const Category* find(std::string_view name) const;
  // For names known to be in the table; aborts otherwise.
  const Category& at(std::string_view name) const;

  CategoryTable(const CategoryTable&) = delete;
  CategoryTable& operator=(const CategoryTable&) = delete;

 private:
  explicit CategoryTable(int year);
  int year_;
  std::vector<Category> yearly_;
  std::vector<const Category*> all_;
  std::unordered_map<std::string_view, const Category*> byName_;
};

}  // namespace zanpo
