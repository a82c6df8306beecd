#pragma once
// Makes renames onto chosen targets fail while it lives, the way a process
// killed between writing a temporary file and renaming it leaves things.
#include "io/atomic_file.h"

namespace zanpo::test {

class FailingRenames {
 public:
  explicit FailingRenames(RenameFault fails) { setRenameFaultForTesting(std::move(fails)); }
  ~FailingRenames() { setRenameFaultForTesting({}); }
  FailingRenames(const FailingRenames&) = delete;
  FailingRenames& operator=(const FailingRenames&) = delete;
};

}  // namespace zanpo::test
