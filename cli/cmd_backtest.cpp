// zanpo-cli backtest FILE --kill NAME,NAME... [--numbers NN,NN...] [--last N]
#include <iostream>

#include "cli/command.h"
#include "cli/count_arg.h"
#include "cli/read_whole_file.h"
#include "cli/shown_arg.h"
#include "core/backtest/backtest.h"
#include "core/records/record_file.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage =
    "backtest FILE --kill NAME,NAME... [--numbers NN,NN...] [--last N]  "
    "(names: filters by their category, 红波 4头 金肖 ..., or the animals 鼠 .. 猪)";

std::vector<std::string_view> commaSeparated(std::string_view text) {
  std::vector<std::string_view> items;
  while (true) {
    const std::size_t comma = text.find(',');
    items.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return items;
    text.remove_prefix(comma + 1);
  }
}

bool addNumbers(KillPlan& plan, std::string_view list) {
  for (std::string_view item : commaSeparated(list)) {
    const auto n = positiveCount(item);
    if (!n || item.size() != 2 || !isNumber(int(*n))) return false;
    plan.numbers |= bitOf(int(*n));
  }
  return true;
}

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0].starts_with("--")) return usageError(err, kUsage);
  KillPlan plan;
  std::size_t last = 0;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) return usageError(err, kUsage);
    const std::string& value = args[++i];
    if (option == "--kill") {
      for (std::string_view name : commaSeparated(value)) {
        if (!addPart(plan, name)) {
          err << "no filter or animal is called " << shownArg(name) << "\n";
          return kUsageError;
        }
      }
    } else if (option == "--numbers") {
      if (!addNumbers(plan, value)) {
        err << "--numbers wants two-digit Numbers 01 to 49 split by commas, not " << shownArg(value) << "\n";
        return kUsageError;
      }
    } else if (option == "--last") {
      const auto n = positiveCount(value);
      if (!n) {
        err << "--last wants a count of draws above 0, not " << shownArg(value) << "\n";
        return kUsageError;
      }
      last = *n;
    } else {
      return usageError(err, kUsage);
    }
  }
  if (plan.empty()) return usageError(err, kUsage);

  auto bytes = readWholeFile(args[0], err);
  if (!bytes) return kUsageError;
  const RecordLines lines = readRecordFile(std::move(*bytes));
  const Backtest result = backtest(lines, plan, last);
  for (const DrawJudgement& draw : result.draws) out << judgementLine(draw) << "\n";
  out << summaryLine(result.summary) << "\n";
  return 0;
}

CliRegistration reg({"backtest", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli
