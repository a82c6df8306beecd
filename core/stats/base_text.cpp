#include "core/stats/base_text.h"

#include "core/stats/bracket_filter.h"

namespace zanpo::stats {

std::string formBaseText(std::string_view input, bool removeBrackets) {
  std::string base(input);
  base += "\r\n\r\n";
  return removeBrackets ? removeBracketedContent(base) : base;
}

}  // namespace zanpo::stats
