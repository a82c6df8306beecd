#pragma once
// The signed manifest that comes with an update: which product and build the
// maker offers, and the length and SHA-256 of the executable. The signature
// covers these words, not only the executable's bytes, so an old signed build
// can never be offered under a newer date.
//
// Format: ASCII, these five lines in this order, each ended by LF and nothing
// after the last:
//   product: Zanpo
//   build: 20150301
//   length: 1234567
//   sha256: <64 lowercase hex digits>
//   signature: <128 lowercase hex digits>
// The signature is Ed25519 over every byte before "signature: ".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zanpo {

// The product that this program's updates name.
inline constexpr std::string_view kUpdateProduct = "Zanpo";

struct UpdateManifest {
  std::string product;
  std::string build;  // eight ASCII digits
  std::uint64_t length = 0;
  std::string sha256;      // 32 bytes
  std::string signedPart;  // the bytes the signature covers
  std::string signature;   // 64 bytes
};

// Nothing unless the bytes are exactly a manifest of the format above.
std::optional<UpdateManifest> parseUpdateManifest(std::string_view bytes);

// The lines that the maker signs, for the given build and executable.
std::string manifestSignedPart(std::string_view build, std::uint64_t length, std::string_view sha256);
// The whole manifest: the signed part and its signature line.
std::string manifestText(std::string_view signedPart, std::string_view signature);

}  // namespace zanpo
