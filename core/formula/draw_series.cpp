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
    const int date = numberValue(record.drawDate());
    const auto year = lotteryYearOf(date / 10000, date / 100 % 100, date % 100);
    if (!year) continue;
    SeriesDraw draw{i, record.yearIssue(), record.drawDate(), *year, numberValue(record.issue())};
    for (int k = 1; k <= 6; ++k) draw.regular[std::size_t(k - 1)] = numberValue(record.drawnNumber(k));
    draw.special = numberValue(record.specialNumber());
    draw.sum = draw.special;
    for (Number n : draw.regular) draw.sum += n;
    series.push_back(draw);
  }
  return series;
}

}  // namespace zanpo
