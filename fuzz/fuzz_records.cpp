// Any bytes as a record file and a query: nothing may crash or read out of
// bounds. The first byte says how many of the following bytes are the query.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/records/record_file.h"
#include "core/records/record_query.h"
#include "core/records/record_row.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t queryLength = std::min<std::size_t>(data[0] % 8, size - 1);
  const std::string_view query = input.substr(1, queryLength);
  const std::string_view text = input.substr(1 + queryLength);

  // The text as if already deciphered, so that the fuzzer steers the lines;
  // and the same bytes as a stored file, through the cipher.
  const zanpo::RecordLines lines = zanpo::splitRecordText(text);
  zanpo::isRecordText(text);
  zanpo::endsBefore(lines, zanpo::splitRecordText(query));
  zanpo::readRecordFile(text);
  for (std::size_t i = 0; i < lines.size(); ++i)
    zanpo::recordRow(lines[i], static_cast<int>(i + 1), true, zanpo::RecordGrid::Main);
  for (bool next : {false, true}) zanpo::runQuery(lines, query, next, true);
  return 0;
}
