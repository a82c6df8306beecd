#include "core/records/record_csv.h"

#include <vector>

#include "core/records/record_row.h"
#include "core/text/csv.h"

namespace zanpo {

std::string recordGridCsv(const RecordLines& lines, int columnCount) {
  const auto columns = static_cast<std::size_t>(columnCount);
  std::vector<std::string> fields;
  for (std::size_t c = 0; c < columns; ++c) fields.emplace_back(kRecordColumns[c].header);
  std::string csv = std::string(kUtf8ByteOrderMark) + csvRow(fields);

  const bool detailed = columnCount > kBriefColumnCount;
  int rowNumber = 0;
  for (const auto& line : lines) {
    // Column 5 already holds the special number's text in place of its picture.
    const RecordRow row = recordRow(line, ++rowNumber, detailed, RecordGrid::Main);
    csv += csvRow(std::span(row.texts).first(columns));
  }
  return csv;
}

}  // namespace zanpo
