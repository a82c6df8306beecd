#include "core/records/draw_text_forms.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/text/utf8_char.h"
#include "core/text/table_text.h"

namespace zanpo {
namespace {

// A text cut into its runs of ASCII digits and what stands around and
// between them: "2025/7/3" is the runs 2025, 7 and 3 with "/" twice between.
struct DigitRuns {
  std::string_view before;
  std::vector<std::string_view> runs;
  std::vector<std::string_view> between;  // one fewer than runs
  std::string_view after;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

DigitRuns digitRuns(std::string_view text) {
  DigitRuns cut;
  std::size_t pos = 0;
  std::size_t lastEnd = 0;
  while (pos < text.size()) {
    if (!isDigit(text[pos])) {
      ++pos;
      continue;
    }
    const std::size_t from = pos;
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    const std::string_view gap = text.substr(lastEnd, from - lastEnd);
    if (cut.runs.empty()) {
      cut.before = gap;
    } else {
      cut.between.push_back(gap);
    }
    cut.runs.push_back(text.substr(from, pos - from));
    lastEnd = pos;
  }
  if (cut.runs.empty()) cut.before = text;
  cut.after = text.substr(lastEnd);
  return cut;
}

int valueOf(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool sizeIn(std::string_view run, std::size_t least, std::size_t most) {
  return run.size() >= least && run.size() <= most;
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> forms) {
  return std::find(forms.begin(), forms.end(), text) != forms.end();
}

// Longer than any of the forms: such a text is none of them, and is not cut
// into its digit runs (a field of a million "1-" would be a million runs).
constexpr std::size_t kLongestForm = 200;

// The text less the blanks at its ends, or nothing when it is too long for a form.
std::optional<DigitRuns> formRuns(std::string_view text) {
  text = trimmed(text);
  if (text.size() > kLongestForm) return std::nullopt;
  return digitRuns(text);
}

// Longest first where one begins another.
constexpr std::string_view kSpecialMarkers[] = {"特别号码", "特別號碼", "特别号", "特別號", "特码", "特碼", "特", "+", "＋"};

// What stands between the pieces of a line and belongs to none.
constexpr std::string_view kBetweenPieces[] = {":", "：", ",", "，", "、", "。", ";", "；", "(", ")", "（", "）",
                                               "[", "]", "【", "】", "「", "」", "《", "》"};

// What ends a draw id ("第25134期") or a date ("12月28日"), and what begins
// a draw id or names the special number.
constexpr std::string_view kEndPiece[] = {"期", "日"};
constexpr std::string_view kBeginPiece[] = {"第", "特"};

// The one of the forms that the text begins with; empty when none does.
std::string_view formAtStart(std::string_view text, std::span<const std::string_view> forms) {
  const auto form = std::find_if(forms.begin(), forms.end(), [&](std::string_view f) { return text.starts_with(f); });
  return form == forms.end() ? std::string_view() : *form;
}

}  // namespace

std::optional<WrittenDrawId> writtenDrawId(std::string_view text) {
  const auto runs = formRuns(text);
  if (!runs) return std::nullopt;
  const DigitRuns& cut = *runs;
  if (!isOneOf(cut.before, {"", "第"}) || !isOneOf(cut.after, {"", "期"})) return std::nullopt;
  if (cut.runs.size() == 1 && cut.runs[0].size() == 7)
    return WrittenDrawId{valueOf(cut.runs[0].substr(0, 4)), false, valueOf(cut.runs[0].substr(4))};
  // Five digits alone are no id: a running count, a sum, a code.
  if (cut.runs.size() == 1 && cut.runs[0].size() == 5 && (cut.before == "第" || cut.after == "期"))
    return WrittenDrawId{valueOf(cut.runs[0].substr(0, 2)), true, valueOf(cut.runs[0].substr(2))};
  if (cut.runs.size() != 2 || !sizeIn(cut.runs[1], 1, 3)) return std::nullopt;
  const std::string_view year = cut.runs[0];
  const std::string_view separator = cut.between[0];
  if (year.size() == 4 && isOneOf(separator, {"/", "-"})) return WrittenDrawId{valueOf(year), false, valueOf(cut.runs[1])};
  if (year.size() == 2 && separator == "/") return WrittenDrawId{valueOf(year), true, valueOf(cut.runs[1])};
  return std::nullopt;
}

std::optional<WrittenDate> writtenDate(std::string_view text) {
  const auto runs = formRuns(text);
  if (!runs) return std::nullopt;
  const DigitRuns& cut = *runs;
  if (!cut.before.empty()) return std::nullopt;
  if (cut.runs.size() == 1 && cut.runs[0].size() == 8 && cut.after.empty()) {
    const std::string_view d = cut.runs[0];
    return WrittenDate{valueOf(d.substr(0, 4)), valueOf(d.substr(4, 2)), valueOf(d.substr(6, 2)), false};
  }
  const auto& r = cut.runs;
  if (r.size() == 2 && sizeIn(r[0], 1, 2) && sizeIn(r[1], 1, 2) && cut.between[0] == "月" && cut.after == "日")
    return WrittenDate{0, valueOf(r[0]), valueOf(r[1]), false};
  if (r.size() != 3) return std::nullopt;
  const bool chinese = cut.between[0] == "年" && cut.between[1] == "月" && cut.after == "日";
  const bool separated = cut.between[0] == cut.between[1] && isOneOf(cut.between[0], {"-", "/", "."}) && cut.after.empty();
  if (r[0].size() == 4 && sizeIn(r[1], 1, 2) && sizeIn(r[2], 1, 2) && (chinese || separated))
    return WrittenDate{valueOf(r[0]), valueOf(r[1]), valueOf(r[2]), false};
  if (sizeIn(r[0], 1, 2) && sizeIn(r[1], 1, 2) && r[2].size() == 4 && separated && cut.between[0] == "/")
    return WrittenDate{valueOf(r[2]), valueOf(r[1]), valueOf(r[0]), true};
  return std::nullopt;
}

std::optional<std::vector<int>> writtenNumbers(std::string_view text) {
  const auto runs = formRuns(text);
  if (!runs) return std::nullopt;
  const DigitRuns& cut = *runs;
  if (cut.runs.empty() || !cut.before.empty() || !cut.after.empty()) return std::nullopt;
  for (std::string_view gap : cut.between) {
    gap = trimmed(gap);
    if (!gap.empty() && !isOneOf(gap, {",", "，", "、", "-", "+", "＋"})) return std::nullopt;
  }
  std::vector<int> numbers;
  for (std::string_view run : cut.runs) {
    if (!sizeIn(run, 1, 2)) return std::nullopt;
    numbers.push_back(valueOf(run));
  }
  return numbers;
}

bool isSpecialMarker(std::string_view text) {
  return std::find(std::begin(kSpecialMarkers), std::end(kSpecialMarkers), text) != std::end(kSpecialMarkers);
}

void forEachWrittenPiece(std::string_view text, const std::function<void(std::string_view piece)>& take) {
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view blankFree = nextBlankFree(text, at);
    std::size_t start = 0;
    const auto cutAt = [&](std::size_t end) {
      if (end > start) take(blankFree.substr(start, end - start));
      start = end;
    };
    for (std::size_t pos = 0; pos < blankFree.size();) {
      // Digits are most of a table and never cut.
      if (isDigit(blankFree[pos])) {
        ++pos;
        continue;
      }
      const std::string_view rest = blankFree.substr(pos);
      if (const std::string_view marker = formAtStart(rest, kSpecialMarkers); pos == start && !marker.empty()) {
        pos += marker.size();
        cutAt(pos);
      } else if (const std::string_view between = formAtStart(rest, kBetweenPieces); !between.empty()) {
        cutAt(pos);
        pos += between.size();
        start = pos;
      } else if (pos > start && !formAtStart(rest, kBeginPiece).empty()) {
        cutAt(pos);
      } else {
        pos += utf8CharAt(blankFree, pos).size;
        if (!formAtStart(rest, kEndPiece).empty()) cutAt(pos);
      }
    }
    cutAt(blankFree.size());
  }
}

bool isCalendarDate(int year, int month, int day) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

}  // namespace zanpo
