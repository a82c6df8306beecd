#pragma once
// The player's history as one service of the window: the record files and
// the way to the maker's server, shared by every page that reads or writes
// them (the records page, the back-test view and its ledger and formulas,
// the import dialog), and alive as long as the last of them.
#include <functional>
#include <memory>

#include "io/http.h"
#include "io/online.h"
#include "io/program_dir.h"
#include "io/record_store.h"

namespace zanpo {

class HistoryService {
 public:
  // The server and the record key from the directory's settings.
  static std::shared_ptr<HistoryService> open(const ProgramDir& dir,
                                              std::function<bool()> isOnline = isProbablyOnline);

  RecordStore& store() { return store_; }

  HistoryService(const ProgramDir& dir, std::function<bool()> isOnline);

 private:
  Http http_;
  RecordStore store_;
};

}  // namespace zanpo
