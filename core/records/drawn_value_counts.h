#pragma once
// How often each value of one attribute of the special number came over the
// last draws, how long ago it last came (遗漏) and its longest absence.
//
// A draw is a record line whose special number is one of "01".."49"; other
// lines (empty or damaged ones) are no draws and are stepped over, so "the
// last 100 draws" are the last 100 such lines. 特肖 and 五行 are read from the
// line as recorded, never recomputed from the number, so that old draws keep
// the animal and element of their own year, exactly as the record grid shows
// them; 家野 follows the recorded animal like the grid's 家野 column. The other
// attributes are those of the number itself.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/record_file.h"

namespace zanpo {

enum class SpecialAttribute { Number, Zodiac, Wave, Tail, Head, Element, Parity, Size, Domestic };

inline constexpr std::array<SpecialAttribute, 9> kSpecialAttributes = {
    SpecialAttribute::Number, SpecialAttribute::Zodiac, SpecialAttribute::Wave,
    SpecialAttribute::Tail,   SpecialAttribute::Head,   SpecialAttribute::Element,
    SpecialAttribute::Parity, SpecialAttribute::Size,   SpecialAttribute::Domestic};

// "特码号码" "特肖" "波色" "尾数" "头数" "五行" "单双" "大小" "家野".
std::string_view attributeName(SpecialAttribute attribute);
std::optional<SpecialAttribute> attributeNamed(std::string_view name);

// The values in the order they are shown: "01".."49"; 鼠..猪; 红 绿 蓝;
// "0尾".."9尾"; "0头".."4头"; 金 木 水 火 土; 单 双; 大 小; 家畜 野兽.
const std::vector<std::string>& attributeValues(SpecialAttribute attribute);

// A draw whose recorded animal or element is none of the known ones.
inline constexpr int kNoValue = -1;

// The draws of a range, oldest first, each as the index of its value in
// attributeValues (or kNoValue).
struct DrawValues {
  SpecialAttribute attribute;
  std::vector<int> values;
  // For 特肖, 五行 and 家野: the lottery year of each draw by its date (0 when
  // the date is not one); empty for the other attributes.
  std::vector<int> years;
};

// The last `last` draws of the lines, or all of them when last is 0 or more
// than there are.
DrawValues drawValues(const RecordLines& lines, SpecialAttribute attribute, std::size_t last);

// Per value, in the order of attributeValues:
// how many draws of the range showed it;
std::vector<int> valueCounts(const DrawValues& draws);
// how many draws of the range came after its last appearance (0 when the
// newest draw showed it; the number of draws when it never came);
std::vector<int> currentOmissions(const DrawValues& draws);
// the longest run of consecutive draws of the range without it: the largest
// omission it reached, counting the draws before its first appearance in the
// range and those after its last (the number of draws when it never came).
std::vector<int> longestGaps(const DrawValues& draws);
// how many draws of the range would show it by chance: its share of the 49
// numbers, summed over the draws; for 特肖, 五行 and 家野, whose numbers change
// with the year, the share in the table of each draw's lottery year (an equal
// share for a draw without a date).
std::vector<double> expectedCounts(const DrawValues& draws);

}  // namespace zanpo
