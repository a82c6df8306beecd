#pragma once
// The row of a record grid for one record line: the texts of its 19 columns,
// the Number whose picture the special-number column shows, and the cell
// backgrounds. Plain data, so that any view can show it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/numbers/number.h"

namespace zanpo {

// 0xRRGGBB.
using Rgb = std::uint32_t;

struct RecordColumn {
  std::string_view header;
  int width;  // pixels
};

inline constexpr std::array<RecordColumn, 19> kRecordColumns = {{
    {"序号", 60},       {"年份/期数", 100}, {"开奖日期", 100}, {"大小序平码", 160},
    {"落球序平码", 160}, {"特别号码", 70},   {"特肖", 60},      {"五行", 60},
    {"总和", 60},       {"特头", 60},       {"特尾", 60},      {"特合", 60},
    {"特单双", 60},     {"特大小", 60},     {"特波色", 60},    {"特合单双", 70},
    {"特合大小", 70},   {"特尾大小", 70},   {"家野", 70},
}};
inline constexpr int kRecordColumnCount = static_cast<int>(kRecordColumns.size());
// Without the detailed setting the grids stop before the derived columns.
inline constexpr int kBriefColumnCount = 8;
inline constexpr int kSpecialPictureColumn = 5;

enum class RecordGrid {
  Main,   // the record grid: column 0 is the line's position, 12..18 coloured
  Query,  // the query grid: column 0 is the result row's number, no colours
};

// The texts of a row live in one buffer, each cell a piece of it: building
// a row is then one allocation and short copies, not 19 strings to make and
// free again, which cost the CLI's and the grids' rows more than the rest.
class RecordRow {
 public:
  // UTF-8. Column 5 holds the special number's text for views that cannot
  // show its picture; columns 8..18 are empty unless detailed.
  std::string_view text(int column) const {
    const Cell cell = cells_[static_cast<std::size_t>(column)];
    return {chars_.data() + cell.offset, cell.length};
  }
  // The Number whose picture column 5 shows; nullopt when the special number
  // is not one of "01".."49".
  std::optional<Number> picture;
  std::array<std::optional<Rgb>, kRecordColumnCount> backgrounds;

 private:
  friend RecordRow recordRow(std::string_view line, int rowNumber, bool detailed, RecordGrid grid);
  // A row's texts come from fixed byte ranges of one line, a few hundred
  // bytes at most, so 16-bit places cannot overflow.
  struct Cell {
    std::uint16_t offset = 0;
    std::uint16_t length = 0;
  };
  void setText(int column, std::string_view text) {
    cells_[static_cast<std::size_t>(column)] = {static_cast<std::uint16_t>(chars_.size()),
                                                static_cast<std::uint16_t>(text.size())};
    chars_.append(text);
  }

  std::string chars_;
  std::array<Cell, kRecordColumnCount> cells_{};
};

// The row for a record line. rowNumber is what column 0 shows (the line's
// 1-based position in the main grid, the result row's number in the query
// grid). A line without a year/issue gives an empty row: the grid leaves such
// a row as it found it.
RecordRow recordRow(std::string_view line, int rowNumber, bool detailed, RecordGrid grid);

// The first columnCount texts joined by tabs.
std::string tabSeparated(const RecordRow& row, int columnCount);

}  // namespace zanpo
