/*
 * Turns record lines into per-draw value indices of one special-number attribute, then counts,
 * omissions, longest gaps and expected counts over them. drawValues walks the lines newest first
 * and skips any line whose special number is not two digits naming a Number. Number, Wave, Tail,
 * Head, Parity and Size come from the number through valueOfNumber. Zodiac, Element and Domestic
 * come from the line's recorded GB18030 bytes, and each of those draws also gets its lottery year
 * for expectedCounts. Every index is a position in attributeValues, so valuesOf and valueOfNumber
 * must keep the same value order.
 */
#include "core/records/drawn_value_counts.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "core/calendar/lunar_date.h"
#include "core/numbers/category_table.h"
#include "core/numbers/elements.h"
#include "core/numbers/zodiac.h"
#include "core/records/draw_record.h"
#include "core/text/gb18030.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

// Same order as SpecialAttribute and kSpecialAttributes: attributeName indexes this by the enum's
// value, and attributeNamed maps a position back through kSpecialAttributes.
constexpr std::array<std::string_view, 9> kNames = {"特码号码", "特肖", "波色", "尾数", "头数",
                                                    "五行",     "单双", "大小", "家野"};
// The position here is the wave's index both in the shown values and in valueOfNumber's result.
constexpr std::array<std::string_view, 3> kWaves = {"红", "绿", "蓝"};

std::size_t indexOf(SpecialAttribute attribute) { return static_cast<std::size_t>(attribute); }

// Number values are "01".."49", so a number s sits at index s - 1, which is what valueOfNumber
// returns; numbered(10, "尾") gives "0尾".."9尾".
std::vector<std::string> valuesOf(SpecialAttribute attribute) {
  std::vector<std::string> values;
  auto numbered = [&](int count, std::string_view suffix) {
    for (int i = 0; i < count; ++i) values.push_back(std::to_string(i) + std::string(suffix));
  };
  switch (attribute) {
    case SpecialAttribute::Number:
      for (Number n = 1; n <= kNumberCount; ++n) values.push_back(twoDigit(n));
      break;
    case SpecialAttribute::Zodiac: values.assign(kTraditionalAnimals.begin(), kTraditionalAnimals.end()); break;
    case SpecialAttribute::Wave: values.assign(kWaves.begin(), kWaves.end()); break;
    case SpecialAttribute::Tail: numbered(10, "尾"); break;
    case SpecialAttribute::Head: numbered(5, "头"); break;
    case SpecialAttribute::Element: values.assign(std::begin(kElements), std::end(kElements)); break;
    case SpecialAttribute::Parity: values = {"单", "双"}; break;
    case SpecialAttribute::Size: values = {"大", "小"}; break;
    case SpecialAttribute::Domestic: values = {"家畜", "野兽"}; break;
  }
  return values;
}

// The lines hold GB18030 bytes: compare them with the names encoded once.
template <std::size_t N>
std::array<std::string, N> encoded(const std::array<std::string_view, N>& names) {
  // Converted once per table by the function statics in animalIndex and elementIndex, so each
  // later lookup is a plain byte comparison.
  std::array<std::string, N> out;
  for (std::size_t i = 0; i < N; ++i) out[i] = *utf8ToGb18030(names[i]);
  return out;
}

template <std::size_t N>
int indexIn(const std::array<std::string, N>& encodedNames, std::string_view bytes) {
  const auto it = std::find(encodedNames.begin(), encodedNames.end(), bytes);
  // An empty, damaged or unknown field gives kNoValue rather than a wrong index.
  return it == encodedNames.end() ? kNoValue : static_cast<int>(it - encodedNames.begin());
}

int animalIndex(std::string_view zodiacBytes) {
  static const auto animals = encoded(kTraditionalAnimals);
  return indexIn(animals, zodiacBytes);
}

int elementIndex(std::string_view elementBytes) {
  static const auto elements = encoded(std::to_array(kElements));
  return indexIn(elements, elementBytes);
}

bool isDomesticAnimal(int animal) {
  // Built once from the fixed 家畜 animals, marking each by its position in kTraditionalAnimals;
  // callers pass only an index 0..11 that indexIn found, never kNoValue.
  static const std::array<bool, 12> domestic = [] {
    std::array<bool, 12> table{};
    for (std::string_view a : *fixedAnimalsOf("家畜"))
      table[static_cast<std::size_t>(
          std::find(kTraditionalAnimals.begin(), kTraditionalAnimals.end(), a) - kTraditionalAnimals.begin())] = true;
    return table;
  }();
  return domestic[static_cast<std::size_t>(animal)];
}

// The special Number of a line, or 0 when the line is no draw.
Number drawnSpecial(const DrawRecord& record) {
  const std::string_view text = record.specialNumber();
  // Exactly two ASCII digits count: "7", " 7" or "7a" mark the line as no draw, and values that
  // isNumber rejects also give 0.
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return 0;
  const int n = numberValue(text);
  return isNumber(n) ? n : 0;
}

// The value of the attributes that follow from the number alone; recorded
// ones (特肖, 五行, 家野) give nothing.
std::optional<int> valueOfNumber(SpecialAttribute attribute, Number s) {
  switch (attribute) {
    // For s = 7: Number gives 6, Parity gives 0 (单), and Size gives 1 (小) because only 25 and
    // above count as 大.
    case SpecialAttribute::Number: return s - 1;
    case SpecialAttribute::Wave:
      return static_cast<int>(std::find(kWaves.begin(), kWaves.end(), waveOf(s)) - kWaves.begin());
    case SpecialAttribute::Tail: return tailOf(s);
    case SpecialAttribute::Head: return headOf(s);
    case SpecialAttribute::Parity: return s % 2 == 1 ? 0 : 1;
    case SpecialAttribute::Size: return s >= 25 ? 0 : 1;
    case SpecialAttribute::Zodiac:
    case SpecialAttribute::Element:
    case SpecialAttribute::Domestic: break;
  }
  return std::nullopt;
}

int valueOf(SpecialAttribute attribute, const DrawRecord& record, Number s) {
  // Values that follow from the number come first; only the recorded attributes read the line's
  // bytes, and Domestic gives 0 for 家畜, 1 for 野兽, kNoValue when the animal is unknown.
  if (const auto value = valueOfNumber(attribute, s)) return *value;
  switch (attribute) {
    case SpecialAttribute::Zodiac: return animalIndex(record.specialZodiac());
    case SpecialAttribute::Element: return elementIndex(record.specialElement());
    case SpecialAttribute::Domestic: {
      const int animal = animalIndex(record.specialZodiac());
      return animal == kNoValue ? kNoValue : isDomesticAnimal(animal) ? 0 : 1;
    }
    default: return kNoValue;
  }
}

std::size_t valueCount(const DrawValues& draws) { return attributeValues(draws.attribute).size(); }

// Probing with the number 1 is enough, since valueOfNumber answers by attribute alone, whatever
// the number.
bool isRecorded(SpecialAttribute attribute) { return !valueOfNumber(attribute, 1); }

int lotteryYearOfDate(std::string_view yyyymmdd) {
  if (yyyymmdd.size() != 8 || !std::all_of(yyyymmdd.begin(), yyyymmdd.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  // "20250703" gives 2025, 7 and 3; a date that lotteryYearOf cannot place gives 0, like a
  // malformed one.
  const int date = std::stoi(std::string(yyyymmdd));
  return lotteryYearOf(date / 10000, date / 100 % 100, date % 100).value_or(0);
}

// The share of the 49 Numbers that each value of a recorded attribute holds
// in the table of one year.
std::vector<double> sharesInYear(SpecialAttribute attribute, int year) {
  const CategoryTable& table = CategoryTable::ofYear(year);
  const auto share = [&](std::string_view name) {
    // A value whose table entry has 12 members gets 12/49, about 0.245.
    return static_cast<double>(table.at(name).members.size()) / kNumberCount;
  };
  std::vector<double> shares;
  if (attribute == SpecialAttribute::Domestic) {
    shares = {share("家畜"), share("野兽")};
  } else {
    // Element names are looked up in the table with "号" after them, e.g. "金号"; the other recorded
    // values name their entries as they stand.
    const std::string_view suffix = attribute == SpecialAttribute::Element ? "号" : "";
    for (const std::string& value : attributeValues(attribute)) shares.push_back(share(value + std::string(suffix)));
  }
  return shares;
}

}  // namespace

std::string_view attributeName(SpecialAttribute attribute) { return kNames[indexOf(attribute)]; }

std::optional<SpecialAttribute> attributeNamed(std::string_view name) {
  const auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  return kSpecialAttributes[static_cast<std::size_t>(it - kNames.begin())];
}

const std::vector<std::string>& attributeValues(SpecialAttribute attribute) {
  // Built on the first call only; the returned reference stays valid for the rest of the program.
  static const auto all = [] {
    std::array<std::vector<std::string>, kSpecialAttributes.size()> values;
    for (SpecialAttribute a : kSpecialAttributes) values[indexOf(a)] = valuesOf(a);
    return values;
  }();
  return all[indexOf(attribute)];
}

DrawValues drawValues(const RecordLines& lines, SpecialAttribute attribute, std::size_t last) {
  DrawValues draws{attribute, {}};
  // From the newest line back, so that a short range reads only its own lines.
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (last != 0 && draws.values.size() == last) break;
    const DrawRecord record(lines[i]);
    const Number s = drawnSpecial(record);
    if (s == 0) continue;
    draws.values.push_back(valueOf(attribute, record, s));
    if (isRecorded(attribute)) draws.years.push_back(lotteryYearOfDate(record.drawDate()));
  }
  // Restores oldest first; years is reversed alongside, so years[i] stays the year of values[i].
  std::reverse(draws.values.begin(), draws.values.end());
  std::reverse(draws.years.begin(), draws.years.end());
  return draws;
}

std::vector<int> valueCounts(const DrawValues& draws) {
  std::vector<int> counts(valueCount(draws), 0);
  for (int v : draws.values)
    if (v != kNoValue) ++counts[static_cast<std::size_t>(v)];
  return counts;
}

std::vector<int> currentOmissions(const DrawValues& draws) {
  // Every value starts at the full range length, which a value that never came keeps; the loop
  // runs oldest to newest, so the newest sighting writes last. For 5 draws with a value at
  // positions 1 and 3, its omission is 5 - 1 - 3 = 1.
  std::vector<int> omissions(valueCount(draws), static_cast<int>(draws.values.size()));
  for (std::size_t i = 0; i < draws.values.size(); ++i)
    if (draws.values[i] != kNoValue)
      omissions[static_cast<std::size_t>(draws.values[i])] = static_cast<int>(draws.values.size() - 1 - i);
  return omissions;
}

std::vector<int> longestGaps(const DrawValues& draws) {
  const std::size_t n = valueCount(draws);
  // Per value, the position just after its latest appearance so far (0 before
  // the first), and the longest run without it seen so far.
  std::vector<std::size_t> runStart(n, 0);
  std::vector<int> longest(n, 0);
  for (std::size_t i = 0; i < draws.values.size(); ++i) {
    if (draws.values[i] == kNoValue) continue;
    const auto v = static_cast<std::size_t>(draws.values[i]);
    // For values A, B, A: A gets gaps 0 then 1 and ends at runStart 3, so 1; B gets 1 and then 3 -
    // 2 = 1. A kNoValue draw counts toward a run's length but ends none.
    longest[v] = std::max(longest[v], static_cast<int>(i - runStart[v]));
    runStart[v] = i + 1;
  }
  for (std::size_t v = 0; v < n; ++v)
    longest[v] = std::max(longest[v], static_cast<int>(draws.values.size() - runStart[v]));
  return longest;
}

std::vector<double> expectedCounts(const DrawValues& draws) {
  const std::size_t n = valueCount(draws);
  std::vector<double> expected(n, 0.0);
  if (!isRecorded(draws.attribute)) {
    // Each of the 49 numbers adds 1/49 to its value, so Parity gets 25/49 and 24/49 per draw
    // before scaling by the number of draws.
    for (Number s = 1; s <= kNumberCount; ++s)
      expected[static_cast<std::size_t>(*valueOfNumber(draws.attribute, s))] += 1.0 / kNumberCount;
    for (double& e : expected) e *= static_cast<double>(draws.values.size());
    return expected;
  }
  // Draws of one year share one table: count them per year first.
  std::map<int, int> drawsPerYear;
  for (int year : draws.years) ++drawsPerYear[year];
  for (const auto& [year, count] : drawsPerYear) {
    // A draw without a usable date (year 0) spreads evenly, 1/n to each of the n values.
    const std::vector<double> shares =
        year == 0 ? std::vector<double>(n, 1.0 / static_cast<double>(n)) : sharesInYear(draws.attribute, year);
    for (std::size_t v = 0; v < n; ++v) expected[v] += shares[v] * count;
  }
  return expected;
}

}  // namespace zanpo
