#pragma once
// The forms in which players write a draw's id, its date and its numbers,
// as spreadsheets and results pages have them. Each reader tells whether a
// text is written in one of the forms at all; whether the values make sense
// (a real date, numbers from 1 to 49) is for the caller to check. A text of
// more than 200 bytes, blanks at its ends aside, is none of the forms.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace zanpo {

// "2025072", "2025/072", "2025-072", "25/072", each also as "第2025072期";
// "第25072期" or "25072期": five digits are an id only with 第 or 期.
struct WrittenDrawId {
  int year = 0;  // as written: 25 for "25/072"
  bool shortYear = false;
  int issue = 0;
};
std::optional<WrittenDrawId> writtenDrawId(std::string_view text);

// "2025-07-03", "2025/7/3", "2025.7.3", "20250703", "2025年7月3日", and the
// day-first "03/07/2025" of Hong Kong's results pages: a slashed date with
// the year last is always read day first. "7月3日", as chat messages name
// the day of a draw, has no year: the draw id gives it.
struct WrittenDate {
  int year = 0;  // 0 when not written
  int month = 0;
  int day = 0;
  bool dayFirst = false;
};
std::optional<WrittenDate> writtenDate(std::string_view text);

// Numbers of one or two digits, alone or several apart by blanks, commas,
// "、", "-" or "+": "7,17,24,35,37,45", "07 17 24 35 37 45", "7-17-…",
// "45+12", "45＋12". Their values as written, 0 and 50 to 99 included.
std::optional<std::vector<int>> writtenNumbers(std::string_view text);

// What marks the number written after it as the special one: "+", "＋",
// "特", "特码", "特别号", "特别号码", and the traditional forms of the last three.
bool isSpecialMarker(std::string_view text);

// A line of a results page or a chat message cut into pieces that can each
// be one of the forms above: at blanks, colons, commas, "、", "。",
// semicolons and brackets, which are dropped; after "期" and "日", which end
// a draw id and a date; before "第" and "特"; and after a special marker
// that begins a piece. "【第25134期】开奖：07、17、…、45 特码12" gives
// "第25134期", "开奖", "07", "17", …, "45", "特码", "12". The pieces are
// handed over one by one, so that a long text is never a long list.
void forEachWrittenPiece(std::string_view text, const std::function<void(std::string_view piece)>& take);

// Whether the date exists in the Gregorian calendar.
bool isCalendarDate(int year, int month, int day);

}  // namespace zanpo
