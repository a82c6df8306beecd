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

// A family's cells split once: counting runs for every distinct piece of text.
struct PreparedFamily {
  std::vector<std::string> members;
  std::vector<std::string_view> removedFirst;
  std::vector<std::string_view> countedFirst;
  std::vector<bool> isCountedFirst;  // per member
};

const PreparedFamily& preparedFamily(const StatisticsFamily& family) {
  static const std::vector<PreparedFamily> prepared = [] {
    std::vector<PreparedFamily> out;
    for (const auto& f : statisticsFamilies()) {
      PreparedFamily p{memberTokens(f), words(f.removedFirst), words(f.countedFirst), {}};
      for (const auto& m : p.members) {
        p.isCountedFirst.push_back(std::find(p.countedFirst.begin(), p.countedFirst.end(), m) != p.countedFirst.end());
      }
      out.push_back(std::move(p));
    }
    return out;
  }();
  return prepared.at(static_cast<std::size_t>(&family - statisticsFamilies().data()));
}

}  // namespace

ConvertedText convertText(std::string_view text) {
  ConvertedText out;
  out.simplified = toSimplified(text);
  out.halfWidth = toHalfWidth(out.simplified);
  return out;
}

std::vector<int> countFamily(const StatisticsFamily& family, const ConvertedText& text, int year) {
  const PreparedFamily& plan = preparedFamily(family);
  std::string working = family.halfWidth ? text.halfWidth : text.simplified;
  const auto replaceAll = [&working](std::string_view name, std::string_view replacement) {
    if (working.find(name) != std::string::npos) working = substituteName(working, name, replacement);
  };
  for (auto name : plan.removedFirst) replaceAll(name, {});
  if (family.expandsNames) {
    for (const auto& e : expansionTable(year)) replaceAll(e.name, e.replacement);
  }
  std::vector<int> counts(plan.members.size(), 0);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (plan.isCountedFirst[i]) counts[i] = countToken(working, plan.members[i]);
  }
  for (auto name : plan.countedFirst) replaceAll(name, {});
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (!plan.isCountedFirst[i]) counts[i] = countToken(working, plan.members[i]);
  }
  return counts;
}

std::string sectionText(const StatisticsFamily& family, std::span<const int> counts) {
  const int total = std::accumulate(counts.begin(), counts.end(), 0);
  if (total == 0 && !family.expandsNames) return {};
  const std::vector<std::string>& members = preparedFamily(family).members;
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

Section sectionOfFamily(const StatisticsFamily& family, std::string_view baseText, int year) {
  const std::vector<int> counts = countFamily(family, convertText(baseText), year);
  return {sectionText(family, counts), std::accumulate(counts.begin(), counts.end(), 0)};
}

}  // namespace zanpo::stats
