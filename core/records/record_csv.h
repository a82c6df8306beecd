#pragma once
// The record grid as a CSV file: the grid's headers and columns, the
// special-number picture column as the number's two digits.
#include <string>

#include "core/records/record_file.h"

namespace zanpo {

// columnCount is the grid's: kBriefColumnCount, or kRecordColumnCount with
// the derived columns. Starts with the UTF-8 byte-order mark.
std::string recordGridCsv(const RecordLines& lines, int columnCount);

}  // namespace zanpo
