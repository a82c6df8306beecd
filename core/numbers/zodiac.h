#pragma once
// The twelve zodiac slots and the animal that sits in each.
#include <array>
#include <string_view>
#include <vector>

#include "core/numbers/number.h"

namespace zanpo {

// The traditional order; also the column order of the zodiac arrangement.
inline constexpr std::array<std::string_view, 12> kTraditionalAnimals = {
    "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};

// The animal of a lottery year (2015 -> 羊, 2026 -> 马).
std::string_view animalOfYear(int year);
// Slot 01 carries the animal of the year and each following slot the animal
// of the year before it: in 2015 肖01 羊, 肖02 马, ..., 肖12 猴.
std::string_view animalOfSlotInYear(int slot, int year);
// 0 when the text is not one of the twelve animals.
int slotOfAnimalInYear(std::string_view animal, int year);
// Ascending; slot 01 is the only slot with five Numbers.
std::vector<Number> numbersOfSlot(int slot);
NumberMask maskOfSlot(int slot);

}  // namespace zanpo
