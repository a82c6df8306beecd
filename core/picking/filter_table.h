#pragma once
// The 132 category filters of the picking panel and the fourteen group
// boxes that hold them. The window creates the check boxes from these rows
// and the kill state runs their effects from the same rows, so a filter's
// name, caption, Category and zodiac buttons are written down only here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zanpo {

class CategoryTable;

// A set of zodiac slots as bits 1..12 (bit 0 unused).
using SlotMask = std::uint16_t;
constexpr SlotMask slotBit(int slot) { return static_cast<SlotMask>(1u << slot); }

struct FilterGroup {
  std::string_view objectName;
  std::string_view caption;
  int left, top, width, height;  // pixels inside the page
};

// Check boxes are 14 pixels high; rows inside a group box are 16 apart.
inline constexpr int kFilterBoxHeight = 14;
inline constexpr int kFilterRowPitch = 16;

inline constexpr std::array<FilterGroup, 14> kFilterGroups = {{
    {"A分组框2", "杀大小尾、尾数", 20, 245, 220, 68},
    {"A分组框3", "杀合尾", 247, 245, 220, 50},
    {"A分组框1", "杀五行", 246, 300, 220, 50},
    {"A分组框6", "杀合数", 20, 319, 220, 68},
    {"A分组框8", "杀段数、天地肖、前后肖", 472, 320, 220, 50},
    {"A分组框13", "杀码", 698, 320, 70, 215},
    {"A分组框9", "杀单双、家野、半单双", 246, 355, 220, 50},
    {"A分组框12", "杀模三、模四", 472, 375, 220, 50},
    {"A分组框10", "杀大小、半波", 20, 393, 220, 68},
    {"A分组框4", "杀波色、头数（门数）", 246, 410, 220, 50},
    {"A分组框7", "杀模六", 472, 430, 220, 50},
    {"A分组框11", "杀半头", 20, 467, 220, 68},
    {"A分组框15", "杀阴阳肖、吉凶肖、单双笔画肖", 246, 467, 220, 68},
    {"A分组框5", "杀模七", 472, 485, 220, 50},
}};

struct FilterSpec {
  std::string_view objectName;
  std::string_view caption;
  std::string_view category;  // canonical name in the CategoryTable
  int group;                  // index into kFilterGroups
  int row;                    // screen row inside the group box, from 0
  // Presses and raises the zodiac buttons of the whole slots its Category
  // is made of: the zodiac-based Categories and the remainders by 3, 4 and 6.
  bool pressesSlots;
};

inline constexpr std::size_t kFilterCount = 132;

// Group by group in the order of kFilterGroups, each in screen order (left
// to right, top to bottom).
inline constexpr std::array<FilterSpec, kFilterCount> kFilters = {{
    {"A选择框_大尾", "大尾", "大尾", 0, 0, false},
    {"A选择框_小尾", "小尾", "小尾", 0, 0, false},
    {"A选择框_尾0", "0", "0尾", 0, 1, false},
    {"A选择框_尾1", "1", "1尾", 0, 1, false},
    {"A选择框_尾2", "2", "2尾", 0, 1, false},
    {"A选择框_尾3", "3", "3尾", 0, 1, false},
    {"A选择框_尾4", "4", "4尾", 0, 1, false},
    {"A选择框_尾5", "5", "5尾", 0, 2, false},
    {"A选择框_尾6", "6", "6尾", 0, 2, false},
    {"A选择框_尾7", "7", "7尾", 0, 2, false},
    {"A选择框_尾8", "8", "8尾", 0, 2, false},
    {"A选择框_尾9", "9", "9尾", 0, 2, false},
    {"A选择框_0合尾", "0", "0合尾", 1, 0, false},
    {"A选择框_1合尾", "1", "1合尾", 1, 0, false},
    {"A选择框_2合尾", "2", "2合尾", 1, 0, false},
    {"A选择框_3合尾", "3", "3合尾", 1, 0, false},
    {"A选择框_4合尾", "4", "4合尾", 1, 0, false},
    {"A选择框_5合尾", "5", "5合尾", 1, 1, false},
    {"A选择框_6合尾", "6", "6合尾", 1, 1, false},
    {"A选择框_7合尾", "7", "7合尾", 1, 1, false},
    {"A选择框_8合尾", "8", "8合尾", 1, 1, false},
    {"A选择框_9合尾", "9", "9合尾", 1, 1, false},
    {"A选择框_金号", "金", "金号", 2, 0, false},
    {"A选择框_木号", "木", "木号", 2, 0, false},
    {"A选择框_水号", "水", "水号", 2, 0, false},
    {"A选择框_火号", "火", "火号", 2, 0, false},
    {"A选择框_土号", "土", "土号", 2, 0, false},
    {"A选择框_金肖", "金", "金肖", 2, 1, true},
    {"A选择框_木肖", "木", "木肖", 2, 1, true},
    {"A选择框_水肖", "水", "水肖", 2, 1, true},
    {"A选择框_火肖", "火", "火肖", 2, 1, true},
    {"A选择框_土肖", "土", "土肖", 2, 1, true},
    {"A选择框_合单", "合单", "合单", 3, 0, false},
    {"A选择框_合双", "合双", "合双", 3, 0, false},
    {"A选择框_合大", "合大", "合大", 3, 0, false},
    {"A选择框_合小", "合小", "合小", 3, 0, false},
    {"A选择框_合13", "13", "13合", 3, 0, false},
    {"A选择框_合1", "1", "01合", 3, 1, false},
    {"A选择框_合2", "2", "02合", 3, 1, false},
    {"A选择框_合3", "3", "03合", 3, 1, false},
    {"A选择框_合4", "4", "04合", 3, 1, false},
    {"A选择框_合5", "5", "05合", 3, 1, false},
    {"A选择框_合6", "6", "06合", 3, 1, false},
    {"A选择框_合7", "7", "07合", 3, 2, false},
    {"A选择框_合8", "8", "08合", 3, 2, false},
    {"A选择框_合9", "9", "09合", 3, 2, false},
    {"A选择框_合10", "10", "10合", 3, 2, false},
    {"A选择框_合11", "11", "11合", 3, 2, false},
    {"A选择框_合12", "12", "12合", 3, 2, false},
    {"A选择框_1段", "1", "1段", 4, 0, false},
    {"A选择框_2段", "2", "2段", 4, 0, false},
    {"A选择框_3段", "3", "3段", 4, 0, false},
    {"A选择框_4段", "4", "4段", 4, 0, false},
    {"A选择框_5段", "5", "5段", 4, 0, false},
    {"A选择框_6段", "6", "6段", 4, 0, false},
    {"A选择框_7段", "7", "7段", 4, 0, false},
    {"A选择框_天肖", "天肖", "天肖", 4, 1, true},
    {"A选择框_地肖", "地肖", "地肖", 4, 1, true},
    {"A选择框_前肖", "前肖", "前肖", 4, 1, true},
    {"A选择框_后肖", "后肖", "后肖", 4, 1, true},
    {"A选择框_前落码", "前落码", "前落码", 5, 0, false},
    {"A选择框_后落码", "后落码", "后落码", 5, 1, false},
    {"A选择框_内围码", "内围码", "内围码", 5, 2, false},
    {"A选择框_外围码", "外围码", "外围码", 5, 3, false},
    {"A选择框_楼上码", "楼上码", "楼上码", 5, 4, false},
    {"A选择框_楼下码", "楼下码", "楼下码", 5, 5, false},
    {"A选择框_左边码", "左边码", "左边码", 5, 6, false},
    {"A选择框_右边码", "右边码", "右边码", 5, 7, false},
    {"A选择框_东码", "东　码", "东码", 5, 8, false},
    {"A选择框_南码", "南　码", "南码", 5, 9, false},
    {"A选择框_西码", "西　码", "西码", 5, 10, false},
    {"A选择框_北码", "北　码", "北码", 5, 11, false},
    {"A选择框_单", "单", "单", 6, 0, false},
    {"A选择框_双", "双", "双", 6, 0, false},
    {"A选择框_家畜", "家畜", "家畜", 6, 0, true},
    {"A选择框_野兽", "野兽", "野兽", 6, 0, true},
    {"A选择框_小单", "小单", "小单", 6, 1, false},
    {"A选择框_小双", "小双", "小双", 6, 1, false},
    {"A选择框_大单", "大单", "大单", 6, 1, false},
    {"A选择框_大双", "大双", "大双", 6, 1, false},
    {"A选择框_3余0", "3余0", "3余0", 7, 0, true},
    {"A选择框_3余1", "3余1", "3余1", 7, 0, true},
    {"A选择框_3余2", "3余2", "3余2", 7, 0, true},
    {"A选择框_4余0", "4余0", "4余0", 7, 1, true},
    {"A选择框_4余1", "4余1", "4余1", 7, 1, true},
    {"A选择框_4余2", "4余2", "4余2", 7, 1, true},
    {"A选择框_4余3", "4余3", "4余3", 7, 1, true},
    {"A选择框_大", "大", "大", 8, 0, false},
    {"A选择框_小", "小", "小", 8, 0, false},
    {"A选择框_红单", "红单", "红单", 8, 1, false},
    {"A选择框_蓝单", "蓝单", "蓝单", 8, 1, false},
    {"A选择框_绿单", "绿单", "绿单", 8, 1, false},
    {"A选择框_红双", "红双", "红双", 8, 2, false},
    {"A选择框_蓝双", "蓝双", "蓝双", 8, 2, false},
    {"A选择框_绿双", "绿双", "绿双", 8, 2, false},
    {"A选择框_红波", "红波", "红波", 9, 0, false},
    {"A选择框_蓝波", "蓝波", "蓝波", 9, 0, false},
    {"A选择框_绿波", "绿波", "绿波", 9, 0, false},
    {"A选择框_0头", "0头", "0头", 9, 1, false},
    {"A选择框_1头", "1头", "1头", 9, 1, false},
    {"A选择框_2头", "2头", "2头", 9, 1, false},
    {"A选择框_3头", "3头", "3头", 9, 1, false},
    {"A选择框_4头", "4头", "4头", 9, 1, false},
    {"A选择框_6余0", "6余0", "6余0", 10, 0, true},
    {"A选择框_6余1", "6余1", "6余1", 10, 0, true},
    {"A选择框_6余2", "6余2", "6余2", 10, 0, true},
    {"A选择框_6余3", "6余3", "6余3", 10, 1, true},
    {"A选择框_6余4", "6余4", "6余4", 10, 1, true},
    {"A选择框_6余5", "6余5", "6余5", 10, 1, true},
    {"A选择框_0头单", "0头单", "0头单", 11, 0, false},
    {"A选择框_0头双", "0头双", "0头双", 11, 0, false},
    {"A选择框_1头单", "1头单", "1头单", 11, 0, false},
    {"A选择框_1头双", "1头双", "1头双", 11, 0, false},
    {"A选择框_2头单", "2头单", "2头单", 11, 1, false},
    {"A选择框_2头双", "2头双", "2头双", 11, 1, false},
    {"A选择框_3头单", "3头单", "3头单", 11, 1, false},
    {"A选择框_3头双", "3头双", "3头双", 11, 1, false},
    {"A选择框_4头单", "4头单", "4头单", 11, 2, false},
    {"A选择框_4头双", "4头双", "4头双", 11, 2, false},
    {"A选择框_阴肖", "阴肖", "阴肖", 12, 0, true},
    {"A选择框_吉肖", "吉肖", "吉肖", 12, 0, true},
    {"A选择框_阳肖", "阳肖", "阳肖", 12, 1, true},
    {"A选择框_凶肖", "凶肖", "凶肖", 12, 1, true},
    {"A选择框_单笔画生肖", "单笔画生肖", "单笔画生肖", 12, 2, true},
    {"A选择框_双笔画生肖", "双笔画生肖", "双笔画生肖", 12, 2, true},
    {"A选择框_7余0", "7余0", "7余0", 13, 0, false},
    {"A选择框_7余1", "7余1", "7余1", 13, 0, false},
    {"A选择框_7余2", "7余2", "7余2", 13, 0, false},
    {"A选择框_7余3", "7余3", "7余3", 13, 1, false},
    {"A选择框_7余4", "7余4", "7余4", 13, 1, false},
    {"A选择框_7余5", "7余5", "7余5", 13, 1, false},
    {"A选择框_7余6", "7余6", "7余6", 13, 1, false},
}};

// The two captions that end the rows of 杀五行: which five elements a row means.
struct FilterRowLabel {
  std::string_view objectName;
  std::string_view caption;
  int group;
  int row;
};
inline constexpr std::array<FilterRowLabel, 2> kFilterRowLabels = {{
    {"A标签1", "(号码)", 2, 0},
    {"A标签2", "(生肖)", 2, 1},
}};

// The zodiac buttons a filter presses and raises in the table's year.
SlotMask linkedSlots(const FilterSpec& filter, const CategoryTable& table);

// The index in kFilters of the filter with that objectName.
std::optional<std::size_t> findFilter(std::string_view objectName);

}  // namespace zanpo
