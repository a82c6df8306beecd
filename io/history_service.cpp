#include "io/history_service.h"

#include "io/settings_file.h"

namespace zanpo {

HistoryService::HistoryService(const ProgramDir& dir, std::function<bool()> isOnline)
    : store_(dir, SettingsFile(dir).server(), SettingsFile(dir).recordPassPhrase(), http_, std::move(isOnline)) {}

std::shared_ptr<HistoryService> HistoryService::open(const ProgramDir& dir, std::function<bool()> isOnline) {
  return std::make_shared<HistoryService>(dir, std::move(isOnline));
}

}  // namespace zanpo
