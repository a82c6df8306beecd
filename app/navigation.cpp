#include "app/navigation.h"

namespace zanpo::app {

const NavigationEntry& navigationEntry(int k) { return kNavigationTable[k - 1]; }

bool Navigation::showPage(int k) {
  if (!enabled_) return false;
  checked_.fill(false);
  checked_[k - 1] = true;
  page_ = k - 1;
  return true;
}

bool Navigation::pointerOver(int k) {
  if (!enabled_) return false;
  titleButton_ = k;
  return true;
}

void Navigation::refreshTitle() {
  for (int k = kNavigationButtonCount; k >= 1; --k) {
    if (checked_[k - 1]) {
      titleButton_ = k;
      return;
    }
  }
}

}  // namespace zanpo::app
