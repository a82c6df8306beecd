#pragma once
// The text that 复制剩余号码 puts on the clipboard.
#include <string>
#include <string_view>

#include "core/picking/board_arrangement.h"
#include "core/picking/kill_state.h"
#include "core/text/date_time_text.h"

namespace zanpo {

// A slot's Numbers in ascending order: "NN " when alive, three spaces when
// killed. 15 characters for slot 01, 12 for the others; never trimmed.
std::string slotLine(const KillState& state, int slot);

// One line per board column in the arrangement's order, or, when
// numbersOnly, the remaining Numbers with a full-width count (numbersOnly
// wins over the arrangement). Begins "\r\n" + windowTitle + "\r\n" + the
// signature line and ends with the date-time text of `at` in 【】 and CR LF.
std::string pickingReport(const KillState& state, BoardArrangement arrangement, bool numbersOnly,
                          std::string_view windowTitle, const LocalDateTime& at);

}  // namespace zanpo
