#pragma once
// An update brings the server's history into this machine's, as an import
// does: the server's new draws come in, draws that only this machine holds
// (the player's own imports, a server that answers with a cut history) stay,
// and a draw the two tell differently keeps this machine's version until the
// player picks the server's. The server never overwrites a draw unasked.
#include <string>
#include <string_view>
#include <vector>

#include "core/records/record_file.h"

namespace zanpo {

// A draw the server tells otherwise than this machine: both lines as held.
struct DrawRetold {
  std::string id;  // year/issue
  std::string localLine;
  std::string fetchedLine;
};

struct UpdateMerge {
  RecordLines lines;           // the history after the update
  std::size_t added = 0;       // the server's draws new to this machine
  std::size_t keptLocal = 0;   // this machine's draws the server lacks
  std::vector<DrawRetold> retold;  // kept in this machine's version, oldest first

  // Whether the history after the update is the server's answer as it came.
  bool isFetched() const { return keptLocal == 0 && retold.empty(); }
};

// `fetched` must be record lines throughout (firstFault found none). A local
// line counts when it is a draw dated no later than `latestDate`
// ("YYYYMMDD"); other local lines (damage, a draw from the future) are left
// to the backup. The server's lines keep their order; a local-only draw goes
// before the first of them with a later id.
UpdateMerge mergeFetched(const RecordLines& local, const RecordLines& fetched, std::string_view latestDate);

// The history with the server's version in place of each chosen draw that
// the history still holds in the version the player was shown; `taken`
// counts them.
RecordLines withFetchedVersions(const RecordLines& history, const std::vector<DrawRetold>& chosen,
                                std::size_t& taken);

}  // namespace zanpo
