#pragma once
// The two column orders of the picking board. Each column holds one zodiac
// slot; the label is the animal the copied report writes for that column.
// The labels are fixed to the slots of this build rather than looked up, so
// that a report never changes its wording behind the user's back.
#include <array>
#include <string_view>

namespace zanpo {

enum class BoardArrangement {
  Number,  // 01 02 03 ... : slots 01..12 left to right (the default)
  Zodiac,  // 鼠 牛 虎 ... : the traditional animal order
};

struct BoardColumn {
  int slot;
  std::string_view label;
};

inline constexpr std::array<BoardColumn, 12> kNumberArrangement = {{
    {1, "羊"}, {2, "马"}, {3, "蛇"}, {4, "龙"}, {5, "兔"}, {6, "虎"},
    {7, "牛"}, {8, "鼠"}, {9, "猪"}, {10, "狗"}, {11, "鸡"}, {12, "猴"},
}};

inline constexpr std::array<BoardColumn, 12> kZodiacArrangement = {{
    {8, "鼠"}, {7, "牛"}, {6, "虎"}, {5, "兔"}, {4, "龙"}, {3, "蛇"},
    {2, "马"}, {1, "羊"}, {12, "猴"}, {11, "鸡"}, {10, "狗"}, {9, "猪"},
}};

inline constexpr const std::array<BoardColumn, 12>& boardColumns(BoardArrangement a) {
  return a == BoardArrangement::Zodiac ? kZodiacArrangement : kNumberArrangement;
}

}  // namespace zanpo
