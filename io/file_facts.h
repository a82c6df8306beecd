#pragma once
// What the system says of a file, and what it is asked to do to one, for
// writing files whole: one small interface, one implementation file per
// system (file_facts_posix.cpp).
#include <QString>
#include <optional>

class QFileDevice;

namespace zanpo {

struct FileFacts {
  bool exists = false;
  bool regular = false;
  // The user may write it: its mode allows some writing at all (which root
  // would otherwise ignore) and the system lets this user write it.
  bool userMayWrite = false;
  // The permission bits, to give the file that replaces it.
  unsigned permissions = 0;
};

// A link is followed.
FileFacts factsOf(const QString& path);

// Gives an open file the permission bits of the file it replaces, or the
// usual ones for a new file (read for all, write for the owner).
bool setPermissions(QFileDevice& file, std::optional<unsigned> permissions);
// Puts what was written on disk before the file's name may take the place of
// another's.
bool syncToDisk(QFileDevice& file);

}  // namespace zanpo
