// Any bytes in, a report out: the first byte sets the bracket option, the
// rest is the input text. Small inputs are also counted the slow, plain way,
// which must give the same report byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/stats/bracket_filter.h"
#include "core/stats/statistics_run.h"
#include "core/text/utf8_char.h"
#include "tests/core/stats/reference_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool brackets = (data[0] & 1) != 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string report = zanpo::stats::runStatistics(input, brackets, 2015);
  if (report.rfind("【综合统计】(总次数:", 0) != 0 || report.size() < 2 || report.substr(report.size() - 2) != "\r\n") {
    std::abort();
  }
  if (input.size() <= 512) {
    if (report != zanpo::stats::reportFamilyByFamily(input, brackets)) std::abort();
    const std::string wellFormed = zanpo::wellFormedUtf8(input);
    if (zanpo::stats::removeBracketedContent(input) != zanpo::stats::removeBracketsRoundByRound(wellFormed)) std::abort();
  }
  return 0;
}
