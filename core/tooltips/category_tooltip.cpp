#include "core/tooltips/category_tooltip.h"

#include <string_view>
#include <vector>

#include "core/text/number_text.h"

namespace zanpo {
namespace {

using F = CategoryFamily;

// Width of the list column, list and padding together, before "(N码)". A
// row without names covers its whole family.
struct ColumnWidth {
  int width;
  CategoryFamily family;
  std::vector<std::string_view> names;
};

const std::vector<ColumnWidth>& columnWidths() {
  static const std::vector<ColumnWidth> rows = {
      {16, F::Tail, {}},
      {16, F::SumTail, {}},
      {16, F::DigitSum, {"01合", "02合", "03合", "04合", "05合", "06合", "07合", "08合", "09合"}},
      {16, F::HalfHead, {}},
      {15, F::DigitSum, {"10合", "11合", "12合", "13合"}},
      {22, F::Segment, {}},
      {22, F::Remainder, {"7余0", "7余1", "7余2", "7余3", "7余4", "7余5", "7余6"}},
      {28, F::HalfWave, {}},
      {28, F::Remainder, {"6余0", "6余1", "6余2", "6余3", "6余4", "6余5"}},
      {31, F::Head, {"1头", "2头", "3头", "4头"}},
      {32, F::Head, {"0头"}},
      {40, F::SizeParity, {"小单", "小双", "大单", "大双"}},
      {40, F::Remainder, {"4余0", "4余1", "4余2", "4余3"}},
      {40, F::Region, {"东码", "南码", "西码", "北码"}},
      {52, F::Remainder, {"3余0", "3余1", "3余2"}},
      {76, F::Region, {"前落码", "后落码", "内围码", "外围码", "楼上码", "楼下码", "左边码", "右边码"}},
      {78, F::SizeParity, {"大尾", "小尾", "合单", "合双", "合大", "合小"}},
      {80, F::SizeParity, {"大", "小", "单", "双"}},
      {53, F::Wave, {}},
  };
  return rows;
}

std::size_t columnWidthOf(const Category& c) {
  for (const ColumnWidth& row : columnWidths()) {
    if (row.family != c.family) continue;
    if (row.names.empty()) return static_cast<std::size_t>(row.width);
    for (std::string_view name : row.names)
      if (name == c.name) return static_cast<std::size_t>(row.width);
  }
  return 0;
}

std::string countText(const Category& c) { return "(" + std::to_string(c.members.size()) + "码)"; }

std::string animalsText(const Category& c) {
  std::string out;
  for (std::string_view animal : c.animals) {
    if (!out.empty()) out += ' ';
    out += animal;
  }
  return out;
}

}  // namespace

std::string categoryTooltipBody(const Category& c) {
  const std::string name = c.tooltipName + "：";
  const std::string list = listText(c.members);
  switch (c.family) {
    case F::ElementByNumber: return name + " " + list + "   " + countText(c) + "（每年一变）";
    case F::ElementByZodiac: return name + animalsText(c) + "（固定不变）";
    case F::ZodiacGroup: return name + animalsText(c);
    case F::Zodiac: return name + " " + list + " ";
    default: break;
  }
  std::string body = name + (c.family == F::Wave ? " " : "") + list;
  const std::size_t width = columnWidthOf(c);
  if (list.size() < width) body.append(width - list.size(), ' ');
  return body + countText(c);
}

}  // namespace zanpo
