#pragma once
// The two column orders of the picking board. Each column holds one zodiac
// slot; the label is the animal that sits in that slot in the board's
// lottery year, which the copied report writes for that column.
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

std::array<BoardColumn, 12> boardColumns(BoardArrangement a, int year);

}  // namespace zanpo
