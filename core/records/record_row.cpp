#include "core/records/record_row.h"

#include <algorithm>
#include <string>

#include "core/numbers/category_table.h"
#include "core/numbers/elements.h"
#include "core/records/draw_record.h"
#include "core/text/gb18030.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

constexpr Rgb kTrueBackground = 0xC0C0C0;
constexpr Rgb kFalseBackground = 0xECECEC;

// The derived columns that are one of two texts. s is the special number as
// an integer, zodiac the special zodiac as UTF-8.
struct TwoWayColumn {
  int column;
  bool (*holds)(int s, std::string_view zodiac);
  std::string_view whenTrue;
  std::string_view whenFalse;
};

bool isDomestic(std::string_view zodiac) {
  static const auto& animals = CategoryTable::get().at("家畜").animals;
  return std::find(animals.begin(), animals.end(), zodiac) != animals.end();
}

constexpr TwoWayColumn kTwoWayColumns[] = {
    {12, [](int s, std::string_view) { return s % 2 == 1; }, "单", "双"},
    {13, [](int s, std::string_view) { return s >= 25; }, "大", "小"},
    {15, [](int s, std::string_view) { return digitSum(s) % 2 == 1; }, "合单", "合双"},
    {16, [](int s, std::string_view) { return digitSum(s) >= 7; }, "合大", "合小"},
    {17, [](int s, std::string_view) { return tailOf(s) >= 5; }, "大尾", "小尾"},
    {18, [](int, std::string_view zodiac) { return isDomestic(zodiac); }, "家畜", "野兽"},
};

constexpr int kWaveColumn = 14;
struct WaveColour {
  std::string_view wave;
  Rgb background;
};
constexpr WaveColour kWaveColours[] = {{"红", 0xFF7FC0}, {"绿", 0x00E080}, {"蓝", 0x0088FF}};

// Fields are mostly ASCII digits; those need no conversion. A field is a few
// bytes of a line: only a missing converter fails on it, and then the cell
// shows a mark instead of passing for an empty field.
std::string displayText(std::string_view gb) {
  const bool ascii = std::all_of(gb.begin(), gb.end(), [](char c) { return (c & 0x80) == 0; });
  return ascii ? std::string(gb) : gb18030ToUtf8(gb).value_or("?");
}

// The Number whose two-digit text the special number is, if any.
std::optional<Number> specialNumber(std::string_view text) {
  const int n = numberValue(text);
  if (isNumber(n) && text == twoDigit(n)) return n;
  return std::nullopt;
}

}  // namespace

RecordRow recordRow(std::string_view line, int rowNumber, bool detailed, RecordGrid grid) {
  const DrawRecord record(line);
  RecordRow row;
  if (record.yearIssue().empty()) return row;

  auto& t = row.texts;
  t[0] = std::to_string(rowNumber);
  t[1] = displayText(record.yearIssue());
  t[2] = displayText(record.drawDate());
  for (int n : record.drawnInSizeOrder()) t[3] += twoDigit(n) + " ";
  t[4] = displayText(record.drawnField());
  t[kSpecialPictureColumn] = displayText(record.specialNumber());
  row.picture = specialNumber(record.specialNumber());
  t[6] = displayText(record.specialZodiac());
  t[7] = displayText(record.specialElement());
  if (!detailed) return row;

  const int s = numberValue(record.specialNumber());
  t[8] = std::to_string(record.drawnSum() + s);
  t[9] = std::to_string(headOf(s)) + "头";
  t[10] = std::to_string(tailOf(s)) + "尾";
  t[11] = std::to_string(digitSum(s)) + "合";
  const bool coloured = grid == RecordGrid::Main;
  for (const auto& c : kTwoWayColumns) {
    const bool holds = c.holds(s, t[6]);
    t[c.column] = holds ? c.whenTrue : c.whenFalse;
    if (coloured) row.backgrounds[c.column] = holds ? kTrueBackground : kFalseBackground;
  }
  // Only a real Number has a wave; anything else leaves the cell blank.
  if (row.picture) {
    const std::string_view wave = waveOf(*row.picture);
    for (const auto& w : kWaveColours) {
      if (w.wave != wave) continue;
      t[kWaveColumn] = wave;
      if (coloured) row.backgrounds[kWaveColumn] = w.background;
    }
  }
  return row;
}

std::string tabSeparated(const RecordRow& row, int columnCount) {
  std::string out;
  for (int c = 0; c < columnCount; ++c) {
    if (c > 0) out += '\t';
    out += row.texts[static_cast<std::size_t>(c)];
  }
  return out;
}

}  // namespace zanpo
