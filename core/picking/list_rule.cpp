#include "core/picking/list_rule.h"

namespace zanpo {
namespace {

enum class DigitForm { None, Ascii, FullWidth };

struct Digit {
  DigitForm form = DigitForm::None;
  int value = 0;
  std::size_t length = 1;  // bytes of the character
};

// Reads the character at text[pos] only as far as deciding whether it is a
// digit. A byte that is not the start of a digit counts as one non-digit
// character: continuation bytes of other UTF-8 characters can never look
// like a digit, so nothing pairs across a character boundary.
Digit digitAt(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(pos) >= '0' && byte(pos) <= '9') return {DigitForm::Ascii, byte(pos) - '0', 1};
  // U+FF10..U+FF19: EF BC 90..99.
  if (pos + 2 < text.size() && byte(pos) == 0xEF && byte(pos + 1) == 0xBC && byte(pos + 2) >= 0x90 &&
      byte(pos + 2) <= 0x99)
    return {DigitForm::FullWidth, byte(pos + 2) - 0x90, 3};
  return {};
}

}  // namespace

NumberMask listedNumbers(std::string_view utf8Text) {
  NumberMask listed = 0;
  Digit previous;
  for (std::size_t pos = 0; pos < utf8Text.size();) {
    const Digit d = digitAt(utf8Text, pos);
    if (d.form != DigitForm::None && d.form == previous.form) {
      const int n = previous.value * 10 + d.value;
      if (isNumber(n)) listed |= bitOf(n);
    }
    previous = d;
    pos += d.length;
  }
  return listed;
}

void applyList(KillState& state, std::string_view utf8Text, ListMode mode, bool accumulate) {
  const NumberMask listed = listedNumbers(utf8Text);
  for (Number n = 1; n <= kNumberCount; ++n) {
    const bool isListed = (listed & bitOf(n)) != 0;
    if (!isListed && accumulate) continue;
    // Kill mode kills what is listed; keep mode keeps it. Unlisted Numbers
    // get the opposite when the board is overwritten.
    if (isListed == (mode == ListMode::Kill))
      state.kill(n);
    else
      state.restore(n);
  }
}

}  // namespace zanpo
