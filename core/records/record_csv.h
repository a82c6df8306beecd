#pragma once
// The record grid as a CSV file: the grid's headers and columns, the
// special-number picture column as the number's two digits.
#include <string>

#include "core/records/record_file.h"
#include "core/records/record_row.h"

namespace zanpo {

// columnCount is the grid's: kBriefColumnCount, or kRecordColumnCount with
// the derived columns. Starts with the UTF-8 byte-order mark.
std::string recordGridCsv(const RecordLines& lines, int columnCount);

// The parts, for grids that list other rows (the query grid): the byte-order
// mark and the header row, then one row as the grid shows it.
std::string recordCsvHeader(int columnCount);
std::string recordCsvRow(const RecordRow& row, int columnCount);

}  // namespace zanpo
