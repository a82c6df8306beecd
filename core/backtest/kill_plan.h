#pragma once
// What the picking panel kills, in a form that can be judged in any lottery
// year: the checked filters, the pressed zodiac buttons as the animals they
// showed, and the single Numbers killed or kept beside them. A zodiac filter
// or a pressed animal kills that animal's Numbers in the year it is judged
// in; every other filter, and every single Number, the same Numbers in
// every year.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers/number.h"

namespace zanpo {

class CategoryTable;
class KillState;

struct KillPlan {
  std::vector<std::size_t> filters;      // indices into kFilters
  std::vector<std::string_view> animals;  // texts of kTraditionalAnimals
  // Killed one by one (a click or a kill list) beyond what the filters and
  // animals kill.
  NumberMask numbers = 0;
  // Left alive (a click or a keep list) although a filter or an animal
  // would kill them.
  NumberMask kept = 0;

  bool empty() const { return filters.empty() && animals.empty() && numbers == 0; }
};

// One filter or pressed animal of a plan, by the name the player knows it by.
struct PlanPart {
  std::string name;  // "红波", "马"
  std::optional<std::size_t> filter;
  std::string_view animal;
};
std::vector<PlanPart> partsOf(const KillPlan& plan);

// The Numbers a part kills in the table of one lottery year.
NumberMask membersIn(const PlanPart& part, const CategoryTable& table);

// The Numbers the plan kills in the table of one lottery year, and those it
// leaves.
NumberMask killedIn(const KillPlan& plan, const CategoryTable& table);
NumberMask leftIn(const KillPlan& plan, const CategoryTable& table);

// The plan of the panel as it stands. Judged in the panel's own year it
// kills exactly the Numbers the board shows killed. A zodiac button counts
// as pressed by the player only when no checked filter pressed it; a Number
// that a zodiac filter or button kills in the panel's year is taken as
// killed by it, not one by one, even when a click or a list killed it too:
// the flat state cannot tell them apart.
KillPlan killPlanOf(const KillState& state);

// Adds a part named as the player writes it: one of the twelve animals, or
// a filter's Category by any of its names ("红波" or "红", "4头", "金肖").
// False when no filter or animal has that name.
bool addPart(KillPlan& plan, std::string_view name);

// "红波 4头 马，杀 05 18，留 07": the parts, then the single Numbers.
std::string planText(const KillPlan& plan);

}  // namespace zanpo
