#include "core/records/update_merge.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "core/records/draw_facts.h"
#include "core/records/draw_record.h"
#include "core/records/draws_not_held.h"

namespace zanpo {

UpdateMerge mergeFetched(const RecordLines& local, const RecordLines& fetched, std::string_view latestDate) {
  // The first version of each draw on either side, as the import matches them.
  std::map<DrawKey, std::string_view> fetchedDraws;
  for (std::string_view line : fetched) fetchedDraws.emplace(drawKeyOf(line), line);
  std::map<DrawKey, std::string_view> localDraws;
  for (std::string_view line : local)
    if (isKeptDraw(line, latestDate)) localDraws.emplace(drawKeyOf(line), line);

  UpdateMerge merge;
  std::vector<std::pair<DrawKey, std::string_view>> localOnly;  // by key
  std::map<DrawKey, std::string_view> keptVersions;
  for (const auto& [key, line] : localDraws) {
    const auto found = fetchedDraws.find(key);
    if (found == fetchedDraws.end()) {
      localOnly.emplace_back(key, line);
    } else if (drawFactsOf(found->second) != drawFactsOf(line)) {
      keptVersions.emplace(key, line);
      merge.retold.push_back({std::string(DrawRecord(line).yearIssue()), std::string(line), std::string(found->second)});
    }
  }
  for (const auto& [key, line] : fetchedDraws) merge.added += localDraws.count(key) == 0 ? 1 : 0;
  merge.keptLocal = localOnly.size();

  auto nextLocal = localOnly.begin();
  std::set<DrawKey> written;
  for (std::string_view line : fetched) {
    const DrawKey key = drawKeyOf(line);
    for (; nextLocal != localOnly.end() && nextLocal->first < key; ++nextLocal) merge.lines.push_back(nextLocal->second);
    const auto kept = keptVersions.find(key);
    // A draw the server lists twice is kept once in this machine's version.
    const bool first = written.insert(key).second;
    merge.lines.push_back(kept != keptVersions.end() && first ? kept->second : line);
  }
  for (; nextLocal != localOnly.end(); ++nextLocal) merge.lines.push_back(nextLocal->second);
  return merge;
}

RecordLines withFetchedVersions(const RecordLines& history, const std::vector<DrawRetold>& chosen,
                                std::size_t& taken) {
  std::map<std::string_view, const DrawRetold*> byLocalLine;
  for (const DrawRetold& draw : chosen) byLocalLine.emplace(draw.localLine, &draw);
  RecordLines result;
  taken = 0;
  for (std::string_view line : history) {
    const auto found = byLocalLine.find(line);
    if (found == byLocalLine.end()) {
      result.push_back(line);
      continue;
    }
    result.push_back(found->second->fetchedLine);
    ++taken;
    // Each chosen draw once, should the history tell it twice alike.
    byLocalLine.erase(found);
  }
  return result;
}

}  // namespace zanpo
