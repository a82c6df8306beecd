// Any bytes as a record file and a query: nothing may crash or read out of
// bounds, every row of every line and of every query result can be built, and
// the fast line splitter agrees with a plain character-by-character walk.
// The first byte says how many of the following bytes are the query.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/records/record_file.h"
#include "core/records/record_query.h"
#include "core/records/record_row.h"
#include "core/records/update_merge.h"
#include "core/text/gb18030.h"

namespace {

// The splitting rule in its plainest form: walk character by character.
std::vector<std::string_view> plainSplit(std::string_view deciphered) {
  const std::string_view text = deciphered.substr(0, deciphered.find('\0'));
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      lines.push_back(text.substr(start, pos - start));
      pos += 2;
      start = pos;
    } else {
      pos += zanpo::gbCharLength(text, pos);
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void buildEveryRow(const zanpo::RecordLines& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (bool detailed : {false, true})
      zanpo::recordRow(lines[i], static_cast<int>(i + 1), detailed, zanpo::RecordGrid::Main);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t queryLength = std::min<std::size_t>(data[0] % 8, size - 1);
  const std::string_view query = input.substr(1, queryLength);
  const std::string_view text = input.substr(1 + queryLength);

  // The text as if already deciphered, so that the fuzzer steers the lines;
  // and the same bytes as a stored file, through the cipher.
  const zanpo::RecordLines lines = zanpo::RecordLines::fromText(std::string(text));
  const std::vector<std::string_view> expected = plainSplit(text);
  if (!std::equal(lines.begin(), lines.end(), expected.begin(), expected.end())) std::abort();
  zanpo::firstFault(text, query);
  zanpo::mergeFetched(zanpo::RecordLines::fromText(std::string(query)), lines, query);
  buildEveryRow(lines);
  buildEveryRow(zanpo::readRecordFile(std::string(text)));
  for (bool next : {false, true}) {
    const zanpo::QueryResult result = zanpo::runQuery(lines, query, next);
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
      if (result.rows[i].line >= lines.size()) std::abort();
      zanpo::recordRow(lines[result.rows[i].line], static_cast<int>(i + 1), true, zanpo::RecordGrid::Query);
    }
  }
  return 0;
}
