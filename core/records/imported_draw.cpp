#include "core/records/imported_draw.h"

#include <cstdio>

#include "core/calendar/lunar_date.h"
#include "core/numbers/elements.h"
#include "core/numbers/zodiac.h"
#include "core/text/gb18030.h"
#include "core/text/number_text.h"

namespace zanpo {

std::string ImportedDraw::recordId() const {
  char id[16];
  std::snprintf(id, sizeof id, "%04d%03d", year, issue);
  return id;
}

std::string ImportedDraw::dateText() const {
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
  return date;
}

std::string recordLineOf(const ImportedDraw& draw) {
  // A checked draw's date always has a lottery year.
  const int lotteryYear = lotteryYearOf(draw.year, draw.month, draw.day).value_or(draw.year);
  std::string line = draw.recordId() + ' ' + draw.dateText();
  for (int n : draw.drawn) line += ' ' + twoDigit(n);
  line += ' ' + twoDigit(draw.special);
  const std::string animal(animalOfSlotInYear(zodiacSlot(draw.special), lotteryYear));
  const std::string element(elementOfNumberInYear(draw.special, lotteryYear));
  return line + ' ' + utf8ToGb18030(animal + ' ' + element).value_or(std::string());
}

}  // namespace zanpo
