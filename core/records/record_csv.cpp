#include "core/records/record_csv.h"

#include <array>
#include <vector>

#include "core/text/csv.h"

namespace zanpo {

std::string recordCsvHeader(int columnCount) {
  std::vector<std::string_view> fields;
  for (std::size_t c = 0; c < static_cast<std::size_t>(columnCount); ++c) fields.push_back(kRecordColumns[c].header);
  return std::string(kUtf8ByteOrderMark) + csvRow(fields);
}

std::string recordCsvRow(const RecordRow& row, int columnCount) {
  // Column 5 already holds the special number's text in place of its picture.
  std::array<std::string_view, kRecordColumnCount> fields;
  for (int c = 0; c < columnCount; ++c) fields[static_cast<std::size_t>(c)] = row.text(c);
  return csvRow(std::span(fields).first(static_cast<std::size_t>(columnCount)));
}

std::string recordGridCsv(const RecordLines& lines, int columnCount) {
  std::string csv = recordCsvHeader(columnCount);
  const bool detailed = columnCount > kBriefColumnCount;
  int rowNumber = 0;
  for (const auto& line : lines) csv += recordCsvRow(recordRow(line, ++rowNumber, detailed, RecordGrid::Main), columnCount);
  return csv;
}

}  // namespace zanpo
