#pragma once
// The text that the back-test view puts on the clipboard and in the memo.
#include <string>
#include <string_view>

#include "core/backtest/backtest.h"
#include "core/text/date_time_text.h"

namespace zanpo {

// The caption of a range of draws: "近100期", or "全部" for 0.
std::string rangeCaption(std::size_t last);

// "红波：杀中特码 31 期，其中独杀 12 期".
std::string partTallyText(const PartTally& part);

// Begins "\r\n" + windowTitle + "\r\n" + the signature line; then the plan,
// the range with its first and last issue, the summary line and a line per
// part; ends with the date-time text of `at` in 【】 and CR LF.
std::string backtestReport(const Backtest& result, const KillPlan& plan, std::size_t last,
                           std::string_view windowTitle, const LocalDateTime& at);

}  // namespace zanpo
