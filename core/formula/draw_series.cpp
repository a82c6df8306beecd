/*
 * Turns record lines into SeriesDraw values in one pass, reading each DrawRecord's date, issue,
 * special and six regular Numbers, and drops any line that is not a record line or whose date has
 * no lottery year.
 */
#include "core/formula/draw_series.h"

#include "core/calendar/lunar_date.h"
#include "core/records/draw_record.h"

namespace zanpo {

std::vector<SeriesDraw> drawSeries(const RecordLines& lines) {
  std::vector<SeriesDraw> series;
  series.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!isRecordLine(lines[i])) continue;
    const DrawRecord record(lines[i]);
    // The date is split as a yyyymmdd number: 20250131 gives year 2025, month 1 and day 31.
    const int date = numberValue(record.drawDate());
    const auto year = lotteryYearOf(date / 10000, date / 100 % 100, date % 100);
    if (!year) continue;
    // line keeps i, the index into lines, so it stays right even after skipped lines.
    SeriesDraw draw{i, *year, numberValue(record.issue())};
    int sum = numberValue(record.specialNumber());
    draw.special = std::uint8_t(sum);
    for (int k = 1; k <= 6; ++k) {
      const Number n = numberValue(record.drawnNumber(k));
      draw.regular[std::size_t(k - 1)] = std::uint8_t(n);
      sum += n;
    }
    draw.sum = std::uint16_t(sum);
    series.push_back(draw);
  }
  return series;
}

}  // namespace zanpo
