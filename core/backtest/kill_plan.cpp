/*
 * Turns the picking panel's state into a KillPlan and lays that plan on one lottery year's table.
 * partsOf lists the filters first and the animals after them. membersIn gives each part's Numbers
 * in that year, killedIn joins them with the single kills and takes away the kept Numbers, and
 * leftIn is what remains. addPart and planText add parts by name and print a plan in the same
 * order.
 */
#include "core/backtest/kill_plan.h"

#include <algorithm>

#include "core/numbers/category_table.h"
#include "core/numbers/zodiac.h"
#include "core/picking/filter_table.h"
#include "core/picking/kill_state.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

std::string_view traditionalAnimal(std::string_view name) {
  const auto it = std::find(kTraditionalAnimals.begin(), kTraditionalAnimals.end(), name);
  // Returns the entry of kTraditionalAnimals itself rather than the caller's text, so the view a
  // plan keeps is the table's own. Returns empty when the name is not one of the animals.
  return it == kTraditionalAnimals.end() ? std::string_view() : *it;
}

// Any year's table will do: filter Categories have the same names in all.
const CategoryTable& namingTable() { return CategoryTable::ofYear(2015); }

}  // namespace

std::vector<PlanPart> partsOf(const KillPlan& plan) {
  std::vector<PlanPart> parts;
  for (std::size_t f : plan.filters) parts.push_back({std::string(kFilters[f].category), f, {}});
  for (std::string_view animal : plan.animals) parts.push_back({std::string(animal), std::nullopt, animal});
  return parts;
}

NumberMask membersIn(const PlanPart& part, const CategoryTable& table) {
  if (part.filter) return table.at(kFilters[*part.filter].category).mask;
  // An animal part goes through the slot it holds in that year, so the same animal kills different
  // Numbers in different years.
  return maskOfSlot(slotOfAnimalInYear(part.animal, table.year()));
}

NumberMask killedIn(const KillPlan& plan, const CategoryTable& table) {
  NumberMask killed = plan.numbers;
  for (const PlanPart& part : partsOf(plan)) killed |= membersIn(part, table);
  // Kept Numbers are taken away last, so a Number that is kept survives even when a single kill
  // also names it.
  return killed & ~plan.kept;
}

NumberMask leftIn(const KillPlan& plan, const CategoryTable& table) {
  // One bit for each Number from 1 to kNumberCount; bit 0 is never set.
  constexpr NumberMask kAllNumbers = ((NumberMask{1} << kNumberCount) - 1) << 1;
  return kAllNumbers & ~killedIn(plan, table);
}

KillPlan killPlanOf(const KillState& state) {
  KillPlan plan;
  for (std::size_t f = 0; f < kFilterCount; ++f)
    if (state.isChecked(f)) plan.filters.push_back(f);
  const SlotMask byHand = state.slotsPressedByHand();
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if ((byHand & slotBit(slot)) != 0)
      plan.animals.push_back(traditionalAnimal(animalOfSlotInYear(slot, state.year())));
  const NumberMask byParts = state.killedByParts();
  // Killed Numbers that no part explains become single kills. Numbers the parts would kill but the
  // board shows alive become kept. This way leftIn in the panel's year gives back the board.
  plan.numbers = state.killedMask() & ~byParts;
  plan.kept = byParts & ~state.killedMask();
  return plan;
}

bool addPart(KillPlan& plan, std::string_view name) {
  if (const std::string_view animal = traditionalAnimal(name); !animal.empty()) {
    if (std::find(plan.animals.begin(), plan.animals.end(), animal) == plan.animals.end())
      plan.animals.push_back(animal);
    return true;
  }
  const Category* category = namingTable().find(name);
  if (category == nullptr) return false;
  for (std::size_t f = 0; f < kFilterCount; ++f) {
    if (kFilters[f].category != category->name) continue;
    if (std::find(plan.filters.begin(), plan.filters.end(), f) == plan.filters.end()) plan.filters.push_back(f);
    return true;
  }
  return false;
}

std::string planText(const KillPlan& plan) {
  std::string text;
  for (const PlanPart& part : partsOf(plan)) text += (text.empty() ? "" : " ") + part.name;
  const auto numbers = [&](const char* caption, NumberMask mask) {
    if (mask == 0) return;
    const std::vector<Number> listed = numbersIn(mask);
    text += (text.empty() ? "" : "，") + std::string(caption) + listText(listed);
  };
  numbers("杀 ", plan.numbers);
  numbers("留 ", plan.kept);
  return text.empty() ? "不杀任何号码" : text;
}

}  // namespace zanpo
