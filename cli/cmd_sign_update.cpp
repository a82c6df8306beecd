// zanpo-cli sign-update KEY_FILE BUILD FILE... | sign-update --public-key KEY_FILE
//
// The maker's side of an update: the signed manifest that the program checks
// before it installs the files of a new build. The files are named by their
// own names, the program (Zanpo.exe) first. KEY_FILE holds the maker's
// secret: 32 random bytes (head -c 32 /dev/urandom > maker.key), kept
// outside the source tree. --public-key prints the hex that a build trusts.
#include <sodium.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>

#include "cli/command.h"
#include "cli/read_whole_file.h"
#include "core/version/update_manifest.h"
#include "core/version/version_file.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "sign-update KEY_FILE BUILD FILE... | sign-update --public-key KEY_FILE";

struct Keys {
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
};

std::optional<Keys> readKeys(const std::string& path, std::ostream& err) {
  std::optional<std::string> seed = readWholeFile(path, err);
  if (!seed) return std::nullopt;
  if (seed->size() != crypto_sign_SEEDBYTES || sodium_init() < 0) {
    err << "the key file must hold exactly " << crypto_sign_SEEDBYTES << " bytes\n";
    sodium_memzero(seed->data(), seed->size());
    return std::nullopt;
  }
  Keys keys;
  crypto_sign_seed_keypair(keys.publicKey, keys.secretKey, reinterpret_cast<const unsigned char*>(seed->data()));
  sodium_memzero(seed->data(), seed->size());
  return keys;
}

// The file streamed through SHA-256, under its own name.
std::optional<UpdateFile> digest(const std::string& path, std::ostream& err) {
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::uint64_t length = 0;
  // A regular file ends, however long; the program holds downloads to its own cap.
  constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();
  const bool read = readRegularFile(path, err, kAnyLength, [&](const char* chunk, std::size_t size) {
    crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(chunk), size);
    length += size;
  });
  if (!read) return std::nullopt;
  std::string sha256(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char*>(sha256.data()));
  return UpdateFile{std::filesystem::path(path).filename().string(), length, sha256};
}

// The names that the program will install the files under.
bool namesFitAnUpdate(const std::vector<std::string>& paths, std::ostream& err) {
  if (paths.size() > kMaxUpdateFiles) {
    err << "an update holds at most " << kMaxUpdateFiles << " files\n";
    return false;
  }
  std::vector<std::string> names;
  for (const std::string& path : paths) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (!isUpdateFileName(name)) {
      err << "\"" << name << "\" cannot be the name of an update's file (letters, digits and ._+- only, not first .)\n";
      return false;
    }
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      err << "\"" << name << "\" is named twice\n";
      return false;
    }
    names.push_back(name);
  }
  if (names.front() != kUpdateProgramName) {
    err << "the first FILE is the program and must be named " << kUpdateProgramName << "\n";
    return false;
  }
  for (std::size_t i = 1; i < names.size(); ++i)
    if (!isUpdateLibraryName(names[i])) {
      err << "\"" << names[i] << "\" is no library of the program: every FILE after the first is named lib*.so\n";
      return false;
    }
  return true;
}

int sign(const std::string& keyPath, const std::string& build, const std::vector<std::string>& paths, std::ostream& out,
         std::ostream& err) {
  if (!isBuildDate(build)) {
    err << "BUILD must be eight digits (YYYYMMDD)\n";
    return kUsageError;
  }
  if (!namesFitAnUpdate(paths, err)) return kUsageError;
  auto keys = readKeys(keyPath, err);
  if (!keys) return kUsageError;
  std::vector<UpdateFile> files;
  for (const std::string& path : paths) {
    auto file = digest(path, err);
    if (!file) return kUsageError;
    files.push_back(std::move(*file));
  }
  const std::string signedPart = manifestSignedPart(build, files);
  std::string signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), keys->secretKey);
  sodium_memzero(keys->secretKey, sizeof keys->secretKey);
  out << manifestText(signedPart, signature);
  return 0;
}

int printPublicKey(const std::string& keyPath, std::ostream& out, std::ostream& err) {
  auto keys = readKeys(keyPath, err);
  if (!keys) return kUsageError;
  sodium_memzero(keys->secretKey, sizeof keys->secretKey);
  char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
  sodium_bin2hex(hex, sizeof hex, keys->publicKey, sizeof keys->publicKey);
  out << hex << "\n";
  return 0;
}

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && args[0] == "--public-key") return printPublicKey(args[1], out, err);
  if (args.size() >= 3 && args[0] != "--public-key")
    return sign(args[0], args[1], {args.begin() + 2, args.end()}, out, err);
  return usageError(err, kUsage);
}

CliRegistration reg({"sign-update", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli
