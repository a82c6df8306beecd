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

// This build is for the 羊 year, 2015.
inline constexpr int kBuildYear = 2015;

// The animal of a lottery year (2015 -> 羊).
std::string_view animalOfYear(int year);
// Slot 01 carries the animal of the year and each following slot the animal
// of the year before it.
std::string_view animalOfSlotInYear(int slot, int year);
// This build's table: 肖01 羊, 肖02 马, ..., 肖12 猴.
std::string_view animalOfSlot(int slot);
// 0 when the text is not one of the twelve animals.
int slotOfAnimal(std::string_view animal);
// Ascending; slot 01 is the only slot with five Numbers.
std::vector<Number> numbersOfSlot(int slot);
NumberMask maskOfSlot(int slot);

}  // namespace zanpo
