#include "tests/support/draw_table_csv.h"

#include "core/records/draw_record.h"

namespace zanpo::test {

std::string drawTableCsv(const RecordLines& lines) {
  std::string csv = "期数,日期,平码1,平码2,平码3,平码4,平码5,平码6,特码\r\n";
  for (std::string_view line : lines) {
    const DrawRecord record(line);
    const std::string_view date = record.drawDate();
    csv.append(record.yearIssue()).append(",");
    csv.append(date.substr(0, 4)).append("-").append(date.substr(4, 2)).append("-").append(date.substr(6, 2));
    for (int k = 1; k <= 6; ++k) csv += ',' + std::to_string(numberValue(record.drawnNumber(k)));
    csv += ',' + std::to_string(numberValue(record.specialNumber())) + "\r\n";
  }
  return csv;
}

}  // namespace zanpo::test
