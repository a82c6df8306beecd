// Any bytes as the server's version file and as an update manifest: nothing
// may crash, and what is accepted has only the forms the program relies on.
// A version file gives an eight-digit build date or none (and then no notes),
// and its file name never leaves the program directory; an accepted manifest
// is exactly what writing its fields back gives, and names the program first
// and only files of the program directory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/version/update_manifest.h"
#include "core/version/version_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const zanpo::VersionFile version = zanpo::parseVersionFile(input);
  const bool dated = !version.buildDate.empty();
  if (dated != zanpo::isBuildDate(version.buildDate) || (!dated && !version.notes.empty())) std::abort();
  if (zanpo::isNewerBuild(version.buildDate) != (dated && version.buildDate > zanpo::kBuildDate)) std::abort();
  const std::string name = zanpo::updatedExecutableName(version.buildDate);
  if (name.empty() == dated || name.find_first_of("/\\") != std::string::npos) std::abort();

  if (const auto manifest = zanpo::parseUpdateManifest(input)) {
    if (zanpo::manifestText(manifest->signedPart, manifest->signature) != input) std::abort();
    if (!zanpo::isBuildDate(manifest->build) || manifest->signature.size() != 64 || manifest->files.empty() ||
        manifest->files.size() > zanpo::kMaxUpdateFiles || manifest->files[0].name != zanpo::kUpdateProgramName)
      std::abort();
    for (const zanpo::UpdateFile& file : manifest->files)
      if (!zanpo::isUpdateFileName(file.name) || file.name.find('/') != std::string::npos || file.sha256.size() != 32)
        std::abort();
    if (manifest->product == zanpo::kUpdateProduct &&
        zanpo::manifestSignedPart(manifest->build, manifest->files) != manifest->signedPart)
      std::abort();
  }
  return 0;
}
