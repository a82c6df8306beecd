#pragma once
// New files put in the place of old ones as one change: each old file is
// kept beside itself with ".bak" appended, and when any step fails every
// old file is put back and the new ones are deleted, so that the set is
// never half replaced.
#include <QString>
#include <vector>

namespace zanpo {

struct FileReplacement {
  QString newFile;  // renamed to `place`
  QString place;    // the old file there, if any, becomes place + ".bak"
};

class FileSetSwap {
 public:
  explicit FileSetSwap(std::vector<FileReplacement> set) : set_(std::move(set)) {}

  // True when every new file is in its place. On false the old files are
  // back where they were and none of the new files is in a place (those not
  // yet moved stay where they were).
  bool apply();
  // Takes back an applied swap: the new files are deleted and the old ones
  // put back.
  void undo();

 private:
  std::vector<FileReplacement> set_;
  std::vector<QString> keptAside_;  // places whose old file is now at ".bak"
  std::vector<QString> placed_;
};

}  // namespace zanpo
