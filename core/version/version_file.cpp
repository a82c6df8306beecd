#include "core/version/version_file.h"

#include "core/text/gb18030.h"

namespace zanpo {
namespace {

constexpr std::size_t kDateLength = 8;
constexpr std::size_t kNotesStart = 9;  // 0-based: byte 10

// A note is a short piece: only a missing converter fails on it, and then the
// note shows a mark rather than passing for an empty item.
std::string noteText(std::string_view gb) { return gb18030ToUtf8(gb).value_or("?"); }

// Splits at '@' without ever looking inside a double-byte character: 0x40 is
// also a valid GBK trail byte.
std::vector<std::string> splitNotes(std::string_view gb) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < gb.size(); pos += gbCharLength(gb, pos)) {
    if (gb[pos] != '@') continue;
    items.push_back(noteText(gb.substr(start, pos - start)));
    start = pos + 1;
  }
  if (start < gb.size()) items.push_back(noteText(gb.substr(start)));
  return items;
}

}  // namespace

bool isBuildDate(std::string_view text) {
  if (text.size() != kDateLength) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

VersionFile parseVersionFile(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  VersionFile file;
  const std::string_view date = text.substr(0, kDateLength);
  if (!isBuildDate(date)) return file;  // an error page or a foreign file: nothing to offer
  file.buildDate = date;
  if (text.size() > kNotesStart + 1)
    file.notes = splitNotes(text.substr(kNotesStart, text.size() - kNotesStart - 1));
  return file;
}

bool isNewerBuild(std::string_view buildDate, std::string_view current) {
  // Equal-length digit strings compare like the numbers they spell.
  return isBuildDate(buildDate) && isBuildDate(current) && buildDate > current;
}

std::string updatedExecutableName(std::string_view buildDate) {
  if (!isBuildDate(buildDate)) return {};
  return "砚溪挑码助手" + std::string(buildDate.substr(0, 4)) + " build " + std::string(buildDate) +
         ".exe";
}

}  // namespace zanpo
