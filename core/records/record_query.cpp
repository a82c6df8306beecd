#include "core/records/record_query.h"

#include <cstdio>
#include <functional>
#include <string>

#include "core/records/draw_record.h"
#include "core/text/gb18030.h"

namespace zanpo {
namespace {

constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kOddRowWithNextIssue = 0x00E080;

// Which field of a line a query compares, and with what; no field means the
// query never matches.
struct Matcher {
  std::function<std::string_view(const DrawRecord&)> field;
  std::string wanted;
  bool isYear = false;

  bool matches(std::string_view line) const { return field && field(DrawRecord(line)) == wanted; }
};

Matcher matcherFor(const std::string& q) {
  switch (q.size()) {
    case 2: return {[](const DrawRecord& r) { return r.specialNumber(); }, q};
    case 3: return {[](const DrawRecord& r) { return r.issue(); }, q};
    case 4: {
      if (q[0] == 'p') {
        const int k = q[1] - '0';
        if (k < 1 || k > 6) return {};
        return {[k](const DrawRecord& r) { return r.drawnNumber(k); }, q.substr(2)};
      }
      if (q.starts_with("19") || q.starts_with("20"))
        return {[](const DrawRecord& r) { return r.drawYear(); }, q, true};
      return {[](const DrawRecord& r) { return r.monthDay(); }, q};
    }
    default: return {};
  }
}

std::string nextIssue(std::string_view issue) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", numberValue(issue) + 1);
  return text;
}

}  // namespace

QueryResult runQuery(const RecordLines& lines, std::string_view queryText, bool withNextIssue) {
  // A query that cannot be converted matches nothing, like any unknown query.
  const Matcher matcher = matcherFor(utf8ToGb18030(queryText).value_or(std::string()));
  QueryResult result;
  result.uncheckNextIssue = matcher.isYear;
  if (matcher.isYear) withNextIssue = false;

  const auto append = [&](std::size_t i) {
    const int rowNumber = static_cast<int>(result.rows.size()) + 1;
    const Rgb background = withNextIssue && rowNumber % 2 == 1 ? kOddRowWithNextIssue : kWhite;
    result.rows.push_back({i, background});
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!matcher.matches(lines[i])) continue;
    ++result.hits;
    append(i);
    if (!withNextIssue) continue;
    if (i + 1 == lines.size()) break;
    if (DrawRecord(lines[i + 1]).issue() == nextIssue(DrawRecord(lines[i]).issue())) append(i + 1);
  }
  return result;
}

}  // namespace zanpo
