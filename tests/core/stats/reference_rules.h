#pragma once
// The counter's rules done the slow, plain way, as the fast paths are checked
// against them.
#include <string>

#include "core/stats/bracket_filter.h"
#include "core/stats/family_section.h"
#include "core/stats/statistics_families.h"
#include "core/text/utf8_char.h"

namespace zanpo::stats {

// The bracket rule as written: one full rescan of the text for every span.
inline std::string removeBracketsRoundByRound(std::string text) {
  for (const auto& pair : bracketPairTable()) {
    for (;;) {
      const std::size_t open = text.find(pair.opening);
      if (open == std::string::npos) break;
      const std::size_t close = text.find(pair.closing, open + pair.opening.size());
      if (close == std::string::npos) break;
      const std::string span = text.substr(open, close + pair.closing.size() - open);
      std::string rest;
      std::size_t from = 0;
      for (std::size_t at; (at = text.find(span, from)) != std::string::npos; from = at + span.size()) {
        rest += text.substr(from, at - from);
      }
      text = rest + text.substr(from);
    }
  }
  return text;
}

// The base text with stray bytes replaced and the bracket rule as written.
inline std::string literalBaseText(const std::string& input, bool brackets) {
  const std::string base = wellFormedUtf8(input) + "\r\n\r\n";
  return brackets ? removeBracketsRoundByRound(base) : base;
}

// Each family counting the whole base text on its own, without pieces.
inline std::string reportFamilyByFamily(const std::string& input, bool brackets) {
  const std::string base = literalBaseText(input, brackets);
  std::string report;
  for (const auto& family : statisticsFamilies()) report += sectionOfFamily(family, base, 2015).text;
  return report;
}

}  // namespace zanpo::stats
