/*
 * Predicts the draw that follows the newest whole record line of a history. Walking back from the
 * end, it takes that newest line and the weekdays of up to kRhythmDraws draws with valid dates. It
 * then steps day by day to the next of those weekdays and numbers the issue within the year,
 * rolling over after kLastIssue.
 */
#include "core/backtest/next_draw.h"

#include <bitset>
#include <chrono>
#include <cstdio>

#include "core/records/draw_record.h"

namespace zanpo {
namespace {

// How many of the newest draws show the weekly rhythm.
constexpr std::size_t kRhythmDraws = 12;
constexpr int kLastIssue = 999;

std::chrono::sys_days dayOf(std::string_view yyyymmdd) {
  const int date = numberValue(yyyymmdd);
  return std::chrono::year_month_day(std::chrono::year(date / 10000), std::chrono::month(unsigned(date / 100 % 100)),
                                     std::chrono::day(unsigned(date % 100)));
}

std::string digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

}  // namespace

std::optional<NextDraw> nextDraw(const RecordLines& lines) {
  std::optional<DrawRecord> newest;
  std::bitset<7> weekdays;
  std::size_t seen = 0;
  // Goes newest first. A line that is not a record, or whose date is not a real calendar day, is
  // skipped and does not count toward the rhythm.
  for (std::size_t i = lines.size(); i-- > 0 && seen < kRhythmDraws;) {
    if (!isRecordLine(lines[i])) continue;
    const DrawRecord record(lines[i]);
    const std::chrono::year_month_day date(dayOf(record.drawDate()));
    if (!date.ok()) continue;
    if (!newest) newest = record;
    weekdays.set(std::chrono::weekday(std::chrono::sys_days(date)).c_encoding());
    ++seen;
  }
  if (!newest) return std::nullopt;

  std::chrono::sys_days day = dayOf(newest->drawDate());
  do {
    // Once a newest draw exists, its own weekday is set, so this loop ends within seven days.
    day += std::chrono::days(1);
  } while (!weekdays.test(std::chrono::weekday(day).c_encoding()));
  const std::chrono::year_month_day next(day);
  const int newestYear = numberValue(newest->yearIssue().substr(0, 4));
  int year = int(next.year());
  // Example: newest 2025072, with the next date still in 2025, gives 2025073. A next date that
  // falls in a new year starts again at issue 001.
  int issue = year == newestYear ? numberValue(newest->issue()) + 1 : 1;
  // An issue has three digits: a year's 999th draw is followed by the next
  // year's first, whatever day it falls on.
  if (issue > kLastIssue) {
    year = newestYear + 1;
    issue = 1;
  }
  return NextDraw{digits(year, 4) + digits(issue, 3),
                  digits(year, 4) + digits(int(unsigned(next.month())), 2) + digits(int(unsigned(next.day())), 2),
                  std::string(newest->yearIssue()), std::string(newest->drawDate())};
}

}  // namespace zanpo
