/*
 * Builds the text of a back-test from its result: the window title and signature, then the plan,
 * the range and the first and last issue judged, the summary line, one tally line per part and the
 * time stamp. Every line ends in CR LF.
 */
#include "core/backtest/backtest_report.h"

#include "core/site.h"

namespace zanpo {

std::string rangeCaption(std::size_t last) { return last == 0 ? "全部" : "近" + std::to_string(last) + "期"; }

std::string partTallyText(const PartTally& part) {
  return part.name + "：杀中特码 " + std::to_string(part.killedSpecial) + " 期，其中独杀 " +
         std::to_string(part.aloneKilledSpecial) + " 期";
}

std::string backtestReport(const Backtest& result, const KillPlan& plan, std::size_t last,
                           std::string_view windowTitle, const LocalDateTime& at) {
  std::string report = "\r\n";
  report += windowTitle;
  report += "\r\n";
  report += site::kSignature;
  report += "\r\n\r\n回测条件：" + planText(plan) + "\r\n回测范围：" + rangeCaption(last);
  // The issue span needs front() and back(), so it is left out when no draw was judged.
  if (!result.draws.empty()) {
    report += "（";
    report.append(result.draws.front().yearIssue).append("期至").append(result.draws.back().yearIssue);
    report += "期）";
  }
  report += "\r\n" + summaryLine(result.summary) + "\r\n";
  for (const PartTally& part : result.parts) report += partTallyText(part) + "\r\n";
  report += "\r\n【" + dateTimeText(at) + "】\r\n";
  return report;
}

}  // namespace zanpo
