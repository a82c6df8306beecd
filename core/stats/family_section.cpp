#include "core/stats/family_section.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "core/stats/character_conversion.h"
#include "core/stats/expansion_table.h"
#include "core/stats/name_matching.h"
#include "core/text/number_text.h"

namespace zanpo::stats {
namespace {

// "〖０７次〗", "〖１２次〗": two digits at least.
std::string countLabel(int count) {
  return std::string("〖") + (count < 10 ? "０" : "") + fullWidthDigits(count) + "次〗";
}

}  // namespace

ConvertedText convertText(std::string_view text) {
  ConvertedText out;
  out.simplified = toSimplified(text);
  out.halfWidth = toHalfWidth(out.simplified);
  return out;
}

std::vector<int> countFamily(const StatisticsFamily& family, const ConvertedText& text) {
  std::string working = family.halfWidth ? text.halfWidth : text.simplified;
  for (auto name : words(family.removedFirst)) working = removeName(working, name);
  if (family.expandsNames) {
    for (const auto& e : expansionTable()) working = substituteName(working, e.name, e.replacement);
  }
  const std::vector<std::string> members = memberTokens(family);
  std::vector<int> counts(members.size(), 0);
  const auto countMember = [&](std::string_view token) {
    const auto at = std::find(members.begin(), members.end(), token) - members.begin();
    counts[at] = countToken(working, token);
  };
  const std::vector<std::string_view> early = words(family.countedFirst);
  for (auto token : early) countMember(token);
  for (auto token : early) working = removeName(working, token);
  for (const auto& token : members) {
    if (std::find(early.begin(), early.end(), token) == early.end()) countMember(token);
  }
  return counts;
}

std::string sectionText(const StatisticsFamily& family, std::span<const int> counts) {
  const int total = std::accumulate(counts.begin(), counts.end(), 0);
  if (total == 0 && !family.expandsNames) return {};
  const std::vector<std::string> members = memberTokens(family);
  // Count value -> the members that reached it, in member order.
  std::map<int, std::vector<std::string_view>> lines;
  for (std::size_t i = 0; i < members.size(); ++i) lines[counts[i]].push_back(members[i]);

  std::string out = family.expandsNames ? "" : "\r\n";
  out += "【" + std::string(family.title) + "】(总次数:" + fullWidthDigits(total) + "次)\r\n";
  for (const auto& [count, names] : lines) {
    out += countLabel(count);
    for (auto name : names) out += std::string(name) + " ";
    if (family.expandsNames) out += " (共" + fullWidthDigits(static_cast<int>(names.size())) + "码)";
    out += "\r\n";
  }
  return out;
}

Section sectionOfFamily(const StatisticsFamily& family, std::string_view baseText) {
  const std::vector<int> counts = countFamily(family, convertText(baseText));
  return {sectionText(family, counts), std::accumulate(counts.begin(), counts.end(), 0)};
}

}  // namespace zanpo::stats
