#include "core/picking/filter_table.h"

namespace zanpo {

std::optional<std::size_t> findFilter(std::string_view objectName) {
  for (std::size_t i = 0; i < kFilters.size(); ++i)
    if (kFilters[i].objectName == objectName) return i;
  return std::nullopt;
}

}  // namespace zanpo
