#pragma once
// Realistic draw records for tests and benchmarks, made the same way every
// time: three draws a week (Tuesday, Thursday, Saturday), about 156 a year,
// six distinct drawn Numbers and a distinct special Number, with the special
// zodiac and element as they were in the year of the draw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/records/record_file.h"

namespace zanpo::test {

struct RecordHistory {
  int firstYear = 1990;
  int lastYear = 2015;
  // Stops early once this many lines are made; 0 means no limit. With a limit
  // and a lastYear far enough ahead, any number of lines can be had.
  std::size_t maxLines = 0;
  std::uint64_t seed = 2015;
};

RecordLines generateRecordLines(const RecordHistory& history);

// The lines joined with CR LF (also after the last), enciphered with the
// format's key: what the server sends.
std::string recordFileBytes(const RecordLines& lines);

}  // namespace zanpo::test
