#pragma once
// What a Category looks like inside a tooltip.
#include <string>

#include "core/numbers/category_table.h"

namespace zanpo {

// "0尾：10 20 30 40     (4码)", "金肖：猴 鸡（固定不变）", "鼠： 08 20 32 44 ", ...
// Number lists are padded to the column width of their Category so that
// the counts line up within a family.
std::string categoryTooltipBody(const Category& category);

}  // namespace zanpo
