#include "core/stats/name_matching.h"

namespace zanpo::stats {

std::string substituteName(std::string_view text, std::string_view name, std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at; !name.empty() && (at = text.find(name, from)) != std::string_view::npos;
       from = at + name.size()) {
    out.append(text, from, at - from);
    out.append(replacement);
  }
  out.append(text, from);
  return out;
}

std::string removeName(std::string_view text, std::string_view name) { return substituteName(text, name, {}); }

int countToken(std::string_view text, std::string_view token) {
  if (token.empty()) return 0;
  int count = 0;
  for (std::size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, at + token.size())) {
    ++count;
  }
  return count;
}

}  // namespace zanpo::stats
