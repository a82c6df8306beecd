#pragma once
// The draws of a history as formulas read them: what each drew, its issue
// within its year and its lottery year, read from the record lines once so
// that any number of formulas can be judged on them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/numbers/number.h"
#include "core/records/record_file.h"

namespace zanpo {

// A Number fits a byte and the sum of seven two: a history of 200,000 draws
// is held in a few megabytes.
struct SeriesDraw {
  std::size_t line = 0;  // index in the RecordLines
  int year = 0;          // the lottery year of the draw's date
  int issue = 0;         // the issue within its year: 2025072 -> 72
  std::array<std::uint8_t, 6> regular{};  // 平1 .. 平6, in the order the line holds them
  std::uint8_t special = 0;
  std::uint16_t sum = 0;  // of all seven
};

// Oldest first. A draw is a whole record line (isRecordLine) whose date has
// a lottery year, as in the back-test; other lines are stepped over.
std::vector<SeriesDraw> drawSeries(const RecordLines& lines);

}  // namespace zanpo
