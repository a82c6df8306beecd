#pragma once
// Killing or keeping the Numbers written in a pasted text.
#include <string_view>

#include "core/numbers/number.h"
#include "core/picking/kill_state.h"

namespace zanpo {

enum class ListMode {
  Kill,  // 杀码
  Keep,  // 出码
};

// The text the list box starts with; it holds no digits.
inline constexpr std::string_view kListBoxInitialText =
    "注意：\r\n    先把需要杀码或出码的内容粘贴到这里，再去杀肖或杀其他项。否则会冲突。\r\n\r\n"
    "    号码必须是两位数。";

// The Numbers whose two ASCII digits ("07") or two full-width digits ("０７")
// stand next to each other anywhere in the UTF-8 text. Every window of a
// digit run counts ("0102" lists 01, 10 and 02); the two forms never pair
// with each other, and no pair is ever found across a character boundary.
NumberMask listedNumbers(std::string_view utf8Text);

// Without accumulate the board is overwritten: exactly the listed Numbers
// killed (Kill) or exactly them alive (Keep). With accumulate only the
// listed Numbers change: killed (Kill) or restored (Keep). Zodiac buttons
// and filters keep their state.
void applyList(KillState& state, std::string_view utf8Text, ListMode mode, bool accumulate);

}  // namespace zanpo
