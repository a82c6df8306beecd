#include "core/records/bad_rows.h"

#include <algorithm>
#include <utility>

namespace zanpo {

void BadRows::add(BadRow row) {
  lines_ += static_cast<std::size_t>(row.lines);
  const auto at = std::upper_bound(listed_.begin(), listed_.end(), row, [](const BadRow& a, const BadRow& b) {
    return std::pair(a.file, a.line) < std::pair(b.file, b.line);
  });
  if (at == listed_.end() && listed_.size() == kListed) return;
  listed_.insert(at, std::move(row));
  if (listed_.size() > kListed) listed_.pop_back();
}

void BadRows::add(const BadRows& rows, int file) {
  for (BadRow row : rows.listed_) {
    row.file = file;
    add(std::move(row));
  }
  // The rows it did not list come after those it did, and so after the
  // first kListed here too.
  lines_ += rows.unlistedLines();
}

std::size_t BadRows::unlistedLines() const {
  std::size_t listedLines = 0;
  for (const BadRow& row : listed_) listedLines += static_cast<std::size_t>(row.lines);
  return lines_ - listedLines;
}

}  // namespace zanpo
