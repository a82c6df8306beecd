#include "core/records/record_row.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numeric>
#include <vector>
#include <string>

#include "core/numbers/category_table.h"
#include "core/numbers/elements.h"
#include "core/records/draw_record.h"
#include "core/text/gb18030.h"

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
  static const auto& animals = *fixedAnimalsOf("家畜");
  return std::any_of(animals.begin(), animals.end(), [&](std::string_view a) { return a == zodiac; });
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

// The characters that a line stores as its zodiac and element, keyed by
// their two GB18030 bytes, so that the usual line needs no converter.
struct KnownCharacter {
  std::uint16_t gb;
  std::string_view utf8;
};
std::uint16_t twoByteKey(std::string_view gb) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(gb[0]) << 8 | static_cast<unsigned char>(gb[1]));
}
const std::vector<KnownCharacter>& knownCharacters() {
  static const std::vector<KnownCharacter> table = [] {
    constexpr std::string_view kCharacters = "鼠牛虎兔龙蛇马羊猴鸡狗猪金木水火土";
    std::vector<KnownCharacter> t;
    for (std::size_t i = 0; i < kCharacters.size(); i += 3) {
      const std::string_view c = kCharacters.substr(i, 3);
      t.push_back({twoByteKey(*utf8ToGb18030(c)), c});
    }
    return t;
  }();
  return table;
}

// Fields are mostly ASCII digits or one known character, shown as they are
// or from the table; only anything else goes through the converter, into
// `converted`, and a field it cannot convert shows a mark instead of passing
// for an empty one.
std::string_view displayText(std::string_view gb, std::string& converted) {
  const bool ascii = std::all_of(gb.begin(), gb.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii) return gb;
  if (gb.size() == 2)
    for (const KnownCharacter& k : knownCharacters())
      if (k.gb == twoByteKey(gb)) return k.utf8;
  converted = gb18030ToUtf8(gb).value_or("?");
  return converted;
}

// The drawn Numbers in size order, each as two digits and a space.
std::array<char, 18> sizeOrderText(const std::array<int, 6>& numbers) {
  std::array<char, 18> text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    text[3 * i] = static_cast<char>('0' + numbers[i] / 10 % 10);
    text[3 * i + 1] = static_cast<char>('0' + numbers[i] % 10);
    text[3 * i + 2] = ' ';
  }
  return text;
}

// The Number whose two-digit text the special number is, if any.
std::optional<Number> specialNumber(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() != 2 || !digit(text[0]) || !digit(text[1])) return std::nullopt;
  const int n = (text[0] - '0') * 10 + (text[1] - '0');
  if (isNumber(n)) return n;
  return std::nullopt;
}

// A small count as decimal text, followed by a suffix ("13合"), kept on the
// stack until the row copies it.
class DecimalText {
 public:
  explicit DecimalText(int n, std::string_view suffix = {}) {
    char* end = std::to_chars(chars_, chars_ + 16, n).ptr;
    end = std::copy(suffix.begin(), suffix.end(), end);
    size_ = static_cast<std::size_t>(end - chars_);
  }
  operator std::string_view() const { return {chars_, size_}; }

 private:
  char chars_[32];
  std::size_t size_;
};

// Room for a usual detailed row, so that filling it never reallocates.
constexpr std::size_t kUsualRowBytes = 160;

}  // namespace

RecordRow recordRow(std::string_view line, int rowNumber, bool detailed, RecordGrid grid) {
  const DrawRecord record(line);
  RecordRow row;
  if (record.yearIssue().empty()) return row;

  row.chars_.reserve(kUsualRowBytes);
  std::string converted;
  const auto put = [&](int column, std::string_view gb) { row.setText(column, displayText(gb, converted)); };
  row.setText(0, DecimalText(rowNumber));
  put(1, record.yearIssue());
  put(2, record.drawDate());
  const std::array<int, 6> drawn = record.drawnInSizeOrder();
  const std::array<char, 18> sizeOrder = sizeOrderText(drawn);
  row.setText(3, {sizeOrder.data(), sizeOrder.size()});
  put(4, record.drawnField());
  put(kSpecialPictureColumn, record.specialNumber());
  row.picture = specialNumber(record.specialNumber());
  put(6, record.specialZodiac());
  put(7, record.specialElement());
  if (!detailed) return row;

  const int s = numberValue(record.specialNumber());
  row.setText(8, DecimalText(std::accumulate(drawn.begin(), drawn.end(), s)));
  row.setText(9, DecimalText(headOf(s), "头"));
  row.setText(10, DecimalText(tailOf(s), "尾"));
  row.setText(11, DecimalText(digitSum(s), "合"));
  const bool coloured = grid == RecordGrid::Main;
  for (const auto& c : kTwoWayColumns) {
    const bool holds = c.holds(s, row.text(6));
    row.setText(c.column, holds ? c.whenTrue : c.whenFalse);
    if (coloured) row.backgrounds[c.column] = holds ? kTrueBackground : kFalseBackground;
  }
  // Only a real Number has a wave; anything else leaves the cell blank.
  if (row.picture) {
    const std::string_view wave = waveOf(*row.picture);
    for (const auto& w : kWaveColours) {
      if (w.wave != wave) continue;
      row.setText(kWaveColumn, wave);
      if (coloured) row.backgrounds[kWaveColumn] = w.background;
    }
  }
  return row;
}

std::string tabSeparated(const RecordRow& row, int columnCount) {
  std::string out;
  for (int c = 0; c < columnCount; ++c) {
    if (c > 0) out += '\t';
    out += row.text(c);
  }
  return out;
}

}  // namespace zanpo
