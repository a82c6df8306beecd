#pragma once
// The signed manifest that comes with an update: which product and build the
// maker offers, and the name, length and SHA-256 of every file the update
// replaces, the program first. The signature covers these words, not only
// the files' bytes, so an old signed build can never be offered under a
// newer date, nor a set of files other than the one the maker signed.
//
// Format: ASCII lines, each ended by LF and nothing after the last:
//   product: Zanpo
//   build: 20150301
//   file: Zanpo.exe 1234567 <64 lowercase hex digits: SHA-256>
//   file: libzanpo_web_engine.so 713696 <64 lowercase hex digits>
//   signature: <128 lowercase hex digits>
// One to kMaxUpdateFiles "file" lines, the first naming the program
// (kUpdateProgramName), the others the program's own libraries ("lib*.so"):
// nothing else, so that no signed set can replace a file the program keeps
// for the player (settings, memo, history, ledger, their backups and locks)
// or the running program under another name. The signature is Ed25519 over every byte before
// "signature: ".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zanpo {

// The product that this program's updates name.
inline constexpr std::string_view kUpdateProduct = "Zanpo";
// The name the program has on the maker's server, first in every manifest.
inline constexpr std::string_view kUpdateProgramName = "Zanpo.exe";
inline constexpr std::size_t kMaxUpdateFiles = 8;

struct UpdateFile {
  std::string name;
  std::uint64_t length = 0;
  std::string sha256;  // 32 bytes
};

struct UpdateManifest {
  std::string product;
  std::string build;              // eight ASCII digits
  std::vector<UpdateFile> files;  // the program first
  std::string signedPart;         // the bytes the signature covers
  std::string signature;          // 64 bytes
};

// A name an update may give a file: the name of a file in the program's
// own directory, never a path. Letters, digits and "._+-", not starting
// with ".", at most 100 characters.
bool isUpdateFileName(std::string_view name);

// A name a file after the program may have: "lib" + a name + ".so".
bool isUpdateLibraryName(std::string_view name);

// Nothing unless the bytes are exactly a manifest of the format above, with
// different names for its files.
std::optional<UpdateManifest> parseUpdateManifest(std::string_view bytes);

// The lines that the maker signs, for the given build and files.
std::string manifestSignedPart(std::string_view build, std::span<const UpdateFile> files);
// The whole manifest: the signed part and its signature line.
std::string manifestText(std::string_view signedPart, std::string_view signature);

}  // namespace zanpo
