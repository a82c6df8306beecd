// zanpo-cli query FILE QUERY [--next] [--detailed]
#include <iostream>

#include "cli/command.h"
#include "cli/read_whole_file.h"
#include "core/records/record_query.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "query FILE QUERY [--next] [--detailed]";

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  bool next = false;
  bool detailed = false;
  std::vector<std::string> positional;
  for (const auto& a : args) {
    if (a == "--next") next = true;
    else if (a == "--detailed") detailed = true;
    else positional.push_back(a);
  }
  if (positional.size() != 2) return usageError(err, kUsage);
  auto bytes = readWholeFile(positional[0], err);
  if (!bytes) return kUsageError;

  const RecordLines lines = readRecordFile(std::move(*bytes));
  const QueryResult result = runQuery(lines, positional[1], next);
  const int columns = detailed ? kRecordColumnCount : kBriefColumnCount;
  for (std::size_t i = 0; i < result.rows.size(); ++i) {
    const RecordRow row = recordRow(lines[result.rows[i].line], static_cast<int>(i + 1), detailed, RecordGrid::Query);
    out << tabSeparated(row, columns) << "\n";
  }
  return 0;
}

CliRegistration reg({"query", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli
