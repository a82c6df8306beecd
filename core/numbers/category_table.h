#pragma once
// The one table of every named category of Numbers.
#include <string>
#include <string_view>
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

class CategoryTable {
 public:
  static const CategoryTable& get();

  // 144 Categories, families in the order of CategoryFamily, rows in table order.
  const std::vector<Category>& all() const { return categories_; }
  // Canonical or any per-use name ("1合" and "01合", "红" and "红波",
  // "东　码" and "东码", "01肖" and "羊"); nullptr when unknown.
  const Category* find(std::string_view name) const;
  // For names known to be in the table; aborts otherwise.
  const Category& at(std::string_view name) const;

 private:
  CategoryTable();
  std::vector<Category> categories_;
};

}  // namespace zanpo
