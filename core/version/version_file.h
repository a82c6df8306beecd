#pragma once
// The server's version file: the newest build date, then the change notes.
// Its bytes are GB18030; what this returns is UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace zanpo {

// The build date of this program.
inline constexpr std::string_view kBuildDate = "20150208";

struct VersionFile {
  // The first eight bytes, only when all eight are ASCII digits; else empty.
  // Only this validated form is ever shown or used in a file name.
  std::string buildDate;
  // The change notes, one item per "@"-separated piece; none without a date.
  std::vector<std::string> notes;
};

// Reads the fetched bytes (the text ends at the first zero byte): bytes 1-8
// the build date, byte 9 unused, bytes 10 up to the next-to-last the notes,
// the last byte unused. An empty piece between two "@" is an item; an empty
// piece after the last "@" is not.
VersionFile parseVersionFile(std::string_view bytes);

// Eight ASCII digits: the only form of a build date that is ever used.
bool isBuildDate(std::string_view text);

// True exactly when `buildDate` is eight ASCII digits naming a later build
// than `current`.
bool isNewerBuild(std::string_view buildDate, std::string_view current = kBuildDate);

// The file name the downloaded executable takes: "砚溪挑码助手2015 build
// 20150301.exe" for the build date 20150301. Empty unless the date is valid.
std::string updatedExecutableName(std::string_view buildDate);

}  // namespace zanpo
