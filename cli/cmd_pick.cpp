// zanpo-cli pick [--zodiac-order] [--numbers-only] [--at 'YYYY-MM-DD HH:MM:SS'] [--year YYYY] [--state] STEP...
#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>

#include "cli/command.h"
#include "cli/date_arg.h"
#include "cli/shown_arg.h"
#include "cli/year_arg.h"
#include "core/picking/filter_table.h"
#include "core/picking/kill_state.h"
#include "core/picking/list_rule.h"
#include "core/picking/picking_report.h"
#include "core/site.h"
#include "core/text/number_text.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage =
    "pick [--zodiac-order] [--numbers-only] [--at 'YYYY-MM-DD HH:MM:SS'] [--year YYYY] [--state] STEP...  "
    "(steps: filter:OBJECTNAME zodiac:NN number:NN kill:TEXT keep:TEXT kill+:TEXT keep+:TEXT reset)";

using Step = std::function<void(KillState&)>;

std::optional<int> numberIn(std::string_view text, int last) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > last) return std::nullopt;
  return value;
}

struct ListStep {
  std::string_view prefix;
  ListMode mode;
  bool accumulate;
};

constexpr ListStep kListSteps[] = {
    {"kill:", ListMode::Kill, false},
    {"keep:", ListMode::Keep, false},
    {"kill+:", ListMode::Kill, true},
    {"keep+:", ListMode::Keep, true},
};

std::optional<Step> parseStep(const std::string& arg) {
  const std::string_view a = arg;
  if (a == "reset") return Step([](KillState& s) { s.reset(); });
  if (a.starts_with("filter:")) {
    const auto filter = findFilter(a.substr(7));
    if (!filter) return std::nullopt;
    return Step([f = *filter](KillState& s) { s.clickFilter(f); });
  }
  if (a.starts_with("zodiac:")) {
    const auto slot = numberIn(a.substr(7), kSlotCount);
    if (!slot) return std::nullopt;
    return Step([n = *slot](KillState& s) { s.clickZodiac(n); });
  }
  if (a.starts_with("number:")) {
    const auto number = numberIn(a.substr(7), kNumberCount);
    if (!number) return std::nullopt;
    return Step([n = *number](KillState& s) { s.clickNumber(n); });
  }
  for (const ListStep& l : kListSteps) {
    if (!a.starts_with(l.prefix)) continue;
    return Step([text = std::string(a.substr(l.prefix.size())), l](KillState& s) {
      applyList(s, text, l.mode, l.accumulate);
    });
  }
  return std::nullopt;
}

void printState(const KillState& state, std::ostream& out) {
  out << "killed:";
  for (Number n = 1; n <= kNumberCount; ++n)
    if (state.isKilled(n)) out << ' ' << twoDigit(n);
  out << "\ndown:";
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (state.isDown(slot)) out << ' ' << twoDigit(slot);
  std::vector<std::string_view> checked;
  for (std::size_t i = 0; i < kFilters.size(); ++i)
    if (state.isChecked(i)) checked.push_back(kFilters[i].objectName);
  std::sort(checked.begin(), checked.end());
  out << "\nchecked:";
  for (std::string_view name : checked) out << ' ' << name;
  out << "\n";
}

int run(const std::vector<std::string>& given, std::istream&, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = given;
  const auto year = takeYearOption(args, err);
  if (!year) return kUsageError;
  BoardArrangement arrangement = BoardArrangement::Number;
  bool numbersOnly = false;
  bool stateOnly = false;
  std::optional<LocalDateTime> at;
  std::vector<Step> steps;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--zodiac-order") {
      arrangement = BoardArrangement::Zodiac;
    } else if (a == "--numbers-only") {
      numbersOnly = true;
    } else if (a == "--state") {
      stateOnly = true;
    } else if (a == "--at") {
      at = i + 1 < args.size() ? parseDateTime(args[++i]) : std::nullopt;
      if (!at) {
        err << "--at wants a moment as 'YYYY-MM-DD HH:MM:SS'\n";
        return kUsageError;
      }
    } else if (auto step = parseStep(a)) {
      steps.push_back(std::move(*step));
    } else {
      err << "bad step: " << shownArg(a) << " (usage: zanpo-cli pick ...; see --help)\n";
      return kUsageError;
    }
  }

  KillState state(*year);
  for (const Step& step : steps) step(state);
  if (stateOnly)
    printState(state, out);
  else
    out << pickingReport(state, arrangement, numbersOnly, site::kWindowTitle, at ? *at : localNow());
  return 0;
}

CliRegistration reg({"pick", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli
