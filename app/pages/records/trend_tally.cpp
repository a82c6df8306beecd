/*
 * Collects the drawn values of one attribute over the latest draws once and derives every figure
 * of the tally from that one list.
 */
#include "app/pages/records/trend_tally.h"

namespace zanpo::app {

SpecialTally tallySpecial(const RecordLines& lines, SpecialAttribute attribute, std::size_t last) {
  const DrawValues draws = drawValues(lines, attribute, last);
  return {attribute,          int(draws.values.size()), valueCounts(draws), currentOmissions(draws),
          longestGaps(draws), expectedCounts(draws)};
}

}  // namespace zanpo::app
