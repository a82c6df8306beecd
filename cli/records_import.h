#pragma once
// zanpo-cli records import FILE... --into 开奖记录.Kiv [--dry-run] [--accept-conflicts] [--verbose]
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zanpo::cli {

inline constexpr std::string_view kImportUsage =
    "records import FILE... --into 开奖记录.Kiv [--dry-run] [--accept-conflicts] [--verbose]";

// Exit status when conflicts or bad rows kept the import from being written.
inline constexpr int kImportStopped = 3;

// args: what follows "records import".
int importRecords(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zanpo::cli
