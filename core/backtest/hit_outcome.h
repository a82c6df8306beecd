#pragma once

namespace zanpo {

// One judged draw: whether the special number was left, and how many
// Numbers were left.
struct HitOutcome {
  bool hit = false;
  int left = 0;
};

}  // namespace zanpo
