#pragma once
// The swap that installs a verified update as the program ends, made safe
// against an end at any moment (a kill, a power cut): before its first
// rename it writes down what it is about to do, a journal beside the
// program, and the next start of a program in that directory completes the
// swap or takes it back from that journal. Without it an interrupted swap
// left the old program without its plugin, or beside a plugin of another
// build, for good.
#include <QString>
#include <vector>

#include "io/file_lock.h"
#include "io/file_set_swap.h"

namespace zanpo {

class UpdateSwap {
 public:
  // The journal's name beside the program.
  static constexpr const char* kJournalName = "Zanpo.swap-journal";

  // `set` is the update's files, the new program first; `running` is the
  // program now running, set aside with ".bak" appended once the set is in.
  UpdateSwap(QString journal, QString running, std::vector<FileReplacement> set);

  // Writes the journal, puts the set in place and sets the running program
  // aside. On false nothing was changed, or every change was taken back, and
  // no journal is left.
  bool apply();
  // The new program was started: the swap is over.
  void finish();
  // The new program could not be started: the old files go back, the new
  // ones are deleted.
  void undo();

  // Run at start, before anything else reads the program's files: a journal
  // left by an interrupted swap is completed when `current` (the program
  // now starting) is the new program it installs, else taken back; either
  // way the downloads it left are removed and the journal goes. Nothing
  // happens while the swap that wrote it still runs.
  static void repairInterrupted(const QString& journal, const QString& current);

 private:
  QString journal_;
  QString running_;
  std::vector<FileReplacement> set_;
  FileSetSwap swap_;
  // Held from the journal to the swap's end, so that a program started
  // meanwhile does not take a live swap for an interrupted one; the system
  // lets it go when the swapping process dies.
  FileLock lock_;
  bool runningSetAside_ = false;
};

}  // namespace zanpo
