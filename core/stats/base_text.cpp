#include "core/stats/base_text.h"

#include "core/stats/bracket_filter.h"
#include "core/text/utf8_char.h"

namespace zanpo::stats {

std::string formBaseText(std::string_view input, bool removeBrackets) {
  std::string base = wellFormedUtf8(input);
  base += "\r\n\r\n";
  return removeBrackets ? removeBracketedContent(base) : base;
}

}  // namespace zanpo::stats
