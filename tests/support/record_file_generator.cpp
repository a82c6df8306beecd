#include "tests/support/record_file_generator.h"

#include <array>
#include <cstdio>

#include "core/numbers/elements.h"
#include "core/numbers/zodiac.h"
#include "core/text/gb18030.h"
#include "core/text/number_text.h"

namespace zanpo::test {
namespace {

// SplitMix64: fixed output on every platform, unlike the standard
// distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  int below(int bound) {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<int>(z % static_cast<std::uint64_t>(bound));
  }

 private:
  std::uint64_t state_;
};

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeapYear(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

// 0 = Sunday (Sakamoto's rule).
int weekday(int y, int m, int d) {
  constexpr std::array<int, 12> kOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + kOffsets[static_cast<std::size_t>(m - 1)] + d) % 7;
}

bool isDrawDay(int y, int m, int d) {
  const int w = weekday(y, m, d);
  return w == 2 || w == 4 || w == 6;
}

std::string drawLine(int year, int issue, int month, int day, Random& random) {
  std::array<int, 49> balls;
  for (int i = 0; i < 49; ++i) balls[static_cast<std::size_t>(i)] = i + 1;
  for (int i = 0; i < 7; ++i) std::swap(balls[static_cast<std::size_t>(i)], balls[static_cast<std::size_t>(i + random.below(49 - i))]);
  const Number special = balls[6];

  char head[32];
  std::snprintf(head, sizeof head, "%04d%03d %04d%02d%02d", year, issue, year, month, day);
  std::string line = head;
  for (int i = 0; i < 6; ++i) line += " " + twoDigit(balls[static_cast<std::size_t>(i)]);
  line += " " + twoDigit(special);
  line += " " + utf8ToGb18030(animalOfSlotInYear(zodiacSlot(special), year)).value();
  line += " " + utf8ToGb18030(elementOfNumberInYear(special, year)).value();
  return line;
}

}  // namespace

RecordLines generateRecordLines(const RecordHistory& history) {
  Random random(history.seed);
  RecordLines lines;
  const auto full = [&] { return history.maxLines != 0 && lines.size() >= history.maxLines; };
  for (int y = history.firstYear; y <= history.lastYear && !full(); ++y) {
    int issue = 0;
    for (int m = 1; m <= 12 && !full(); ++m)
      for (int d = 1; d <= daysInMonth(y, m) && !full(); ++d)
        if (isDrawDay(y, m, d)) lines.push_back(drawLine(y, ++issue, m, d, random));
  }
  return lines;
}

std::string recordFileBytes(const RecordLines& lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return recordCipher(text);
}

}  // namespace zanpo::test
