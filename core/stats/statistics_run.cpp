#include "core/stats/statistics_run.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "core/numbers/number.h"

#include "core/stats/bracket_filter.h"
#include "core/stats/character_conversion.h"
#include "core/stats/family_section.h"
#include "core/stats/piece_tally.h"
#include "core/stats/text_marks.h"
#include "core/text/utf8_char.h"

namespace zanpo::stats {
namespace {

// The characters of a text other than ASCII ones (digits, spaces).
std::u32string wideCharsOf(std::string_view text) {
  std::u32string chars;
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = utf8CharAt(text, pos);
    if (c.code >= 0x80) chars += c.code;
    pos += c.size;
  }
  return chars;
}

// Every member name of a name family holds a character that is no digit,
// and counting only ever deletes from a piece; so a piece without any such
// character of the family counts nothing for it. This spares the work for
// the many pieces that are plain digits.
bool mayCount(std::size_t family, std::u32string_view pieceChars) {
  static const std::vector<std::u32string> memberChars = [] {
    std::vector<std::u32string> out;
    for (const auto& f : statisticsFamilies()) out.push_back(wideCharsOf(f.members));
    return out;
  }();
  if (statisticsFamilies()[family].expandsNames) return true;
  return pieceChars.find_first_of(memberChars[family]) != std::u32string_view::npos;
}

// Most distinct pieces of a thread are plain digits: floor numbers, dates,
// times, Number lists without separators. No name of the ExpansionTable is
// made of digits alone, so the Number family just counts the two-digit
// Numbers in them, each left to right without overlap ("111" holds "11"
// once), and no other family counts anything there.
bool isDigits(std::string_view piece) {
  return std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void countNumbersInDigits(std::string_view digits, int times, std::vector<int>& numberTotals) {
  std::array<std::size_t, kNumberCount + 1> freeFrom{};  // per Number: where its next occurrence may begin
  for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
    const int number = (digits[i] - '0') * 10 + (digits[i + 1] - '0');
    if (!isNumber(number) || i < freeFrom[number]) continue;
    freeFrom[number] = i + 2;
    numberTotals[number - 1] += times;
  }
}

// False when the input holds bytes that are no well-formed UTF-8. The
// brackets are found in the same read that marks the name characters.
bool tallyBaseText(std::string_view input, bool removeBrackets, PieceTally& pieces) {
  std::optional<TextMarks> marks = markText(input, removeBrackets);
  if (!marks) return false;
  if (marks->brackets.empty()) {
    pieces.addPieces(input, std::move(marks->nameBytes), {&input, 1});
  } else {
    pieces.addPieces(input, std::move(marks->nameBytes), partsOutsideBrackets(input, std::move(marks->brackets)));
  }
  return true;
}

}  // namespace

std::string runStatistics(std::string_view input, bool removeBrackets, int year) {
  // The rules count a base text: the input with stray bytes replaced by
  // U+FFFD and two CR LF appended, without bracketed content when asked.
  // Those line breaks never belong to a piece nor to a span, so the base
  // text is never built: the input is read in place, and copied only when a
  // stray byte must be replaced.
  PieceTally pieces;
  if (!tallyBaseText(input, removeBrackets, pieces)) {
    pieces = PieceTally();
    tallyBaseText(wellFormedUtf8(input), removeBrackets, pieces);
  }
  const auto families = statisticsFamilies();
  std::vector<std::vector<int>> totals;
  for (const auto& family : families) totals.emplace_back(memberTokens(family).size(), 0);
  std::vector<int>& numberTotals =
      totals[std::find_if(families.begin(), families.end(), [](const auto& f) { return f.members.empty(); }) -
             families.begin()];

  // Traditional and full-width spellings of a piece ("紅單", "０６") count as
  // what they convert to, so each converted text is counted once; and one
  // that is made of digits is counted as such by the Number family.
  std::map<std::string, int> simplifiedTimes;
  pieces.forEach([&](std::string_view piece, int times) {
    if (isDigits(piece)) return countNumbersInDigits(piece, times, numberTotals);
    simplifiedTimes[toSimplified(piece)] += times;
  });
  for (const auto& [simplified, times] : simplifiedTimes) {
    const ConvertedText converted{simplified, toHalfWidth(simplified)};
    const std::u32string pieceChars = wideCharsOf(converted.simplified);
    for (std::size_t f = 0; f < families.size(); ++f) {
      if (!mayCount(f, pieceChars)) continue;
      if (&totals[f] == &numberTotals && isDigits(converted.halfWidth)) {
        countNumbersInDigits(converted.halfWidth, times, numberTotals);
        continue;
      }
      const std::vector<int> counts = countFamily(families[f], converted, year);
      for (std::size_t i = 0; i < counts.size(); ++i) totals[f][i] += counts[i] * times;
    }
  }

  std::string report;
  for (std::size_t f = 0; f < families.size(); ++f) report += sectionText(families[f], totals[f]);
  return report;
}

}  // namespace zanpo::stats
