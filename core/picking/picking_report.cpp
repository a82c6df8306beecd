/*
 * Builds the clipboard text of the picking panel: the title and signature, then either the
 * remaining Numbers on one line or one line per board column in the state's year, then the time in
 * 【】. slotLine keeps killed places as blanks, so column lines keep their widths.
 */
#include "core/picking/picking_report.h"

#include "core/numbers/zodiac.h"
#include "core/site.h"
#include "core/text/number_text.h"

namespace zanpo {

std::string slotLine(const KillState& state, int slot) {
  std::string line;
  for (Number n : numbersOfSlot(slot)) line += state.isKilled(n) ? "   " : twoDigit(n) + " ";
  return line;
}

std::string pickingReport(const KillState& state, BoardArrangement arrangement, bool numbersOnly,
                          std::string_view windowTitle, const LocalDateTime& at) {
  std::string report = "\r\n";
  report += windowTitle;
  report += "\r\n";
  report += site::kSignature;
  report += "\r\n\r\n";
  if (numbersOnly) {
    report += "挑码结果：";
    for (Number n : state.remaining()) report += twoDigit(n) + " ";
    // The count is in full-width digits here, but in ASCII digits in the column form below.
    report += "(共" + fullWidthDigits(state.remainingCount()) + "码)";
  } else {
    for (const BoardColumn& column : boardColumns(arrangement, state.year())) {
      report += column.label;
      report += "：" + slotLine(state, column.slot) + "\r\n";
    }
    report += "\r\n号码剩余：" + std::to_string(state.remainingCount()) + "码";
  }
  report += "\r\n\r\n【" + dateTimeText(at) + "】\r\n";
  return report;
}

}  // namespace zanpo
