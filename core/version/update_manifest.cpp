#include "core/version/update_manifest.h"

#include <charconv>

#include "core/version/version_file.h"

namespace zanpo {
namespace {

constexpr std::size_t kSha256Bytes = 32;
constexpr std::size_t kSignatureBytes = 64;
constexpr std::size_t kMaxLengthDigits = 19;  // every value fits in 64 bits
constexpr std::size_t kMaxNameLength = 100;

constexpr char kHexDigits[] = "0123456789abcdef";

std::string toHex(std::string_view bytes) {
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kHexDigits[c >> 4];
    hex += kHexDigits[c & 0xF];
  }
  return hex;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;  // upper case too: one spelling per manifest
}

// Lowercase hex of exactly `bytes` bytes.
std::optional<std::string> fromHex(std::string_view hex, std::size_t bytes) {
  if (hex.size() != 2 * bytes) return std::nullopt;
  std::string raw;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexValue(hex[i]), low = hexValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    raw += char(high << 4 | low);
  }
  return raw;
}

// The value of the line "<key>: <value>\n" at the front of `rest`, which
// then moves past it.
std::optional<std::string_view> takeLine(std::string_view& rest, std::string_view key) {
  if (rest.substr(0, key.size()) != key || rest.substr(key.size(), 2) != ": ") return std::nullopt;
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view value = rest.substr(key.size() + 2, end - key.size() - 2);
  rest.remove_prefix(end + 1);
  return value;
}

bool isPrintableWord(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c <= ' ' || c > '~') return false;
  return true;
}

std::optional<std::uint64_t> decimal(std::string_view text) {
  if (text.empty() || text.size() > kMaxLengthDigits || (text.size() > 1 && text[0] == '0'))
    return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "NAME LENGTH SHA256" of a file line.
std::optional<UpdateFile> fileOf(std::string_view value) {
  const std::size_t first = value.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : value.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view name = value.substr(0, first);
  const auto length = decimal(value.substr(first + 1, second - first - 1));
  auto sha256 = fromHex(value.substr(second + 1), kSha256Bytes);
  if (!isUpdateFileName(name) || !length || !sha256) return std::nullopt;
  return UpdateFile{std::string(name), *length, std::move(*sha256)};
}

bool namedOnce(const std::vector<UpdateFile>& files, std::string_view name) {
  std::size_t count = 0;
  for (const UpdateFile& file : files) count += file.name == name;
  return count == 1;
}

}  // namespace

bool isUpdateFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name[0] == '.') return false;
  for (char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                         c == '_' || c == '+' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

bool isUpdateLibraryName(std::string_view name) {
  constexpr std::string_view kPrefix = "lib";
  constexpr std::string_view kSuffix = ".so";
  return isUpdateFileName(name) && name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
         name.ends_with(kSuffix);
}

std::optional<UpdateManifest> parseUpdateManifest(std::string_view bytes) {
  std::string_view rest = bytes;
  const auto product = takeLine(rest, "product");
  const auto build = takeLine(rest, "build");
  if (!product || !build || !isPrintableWord(*product) || !isBuildDate(*build)) return std::nullopt;
  UpdateManifest manifest;
  while (const auto line = takeLine(rest, "file")) {
    auto file = fileOf(*line);
    if (!file || manifest.files.size() == kMaxUpdateFiles) return std::nullopt;
    manifest.files.push_back(std::move(*file));
  }
  if (manifest.files.empty() || manifest.files[0].name != kUpdateProgramName) return std::nullopt;
  for (std::size_t i = 1; i < manifest.files.size(); ++i)
    if (!isUpdateLibraryName(manifest.files[i].name)) return std::nullopt;
  for (const UpdateFile& file : manifest.files)
    if (!namedOnce(manifest.files, file.name)) return std::nullopt;
  const std::string_view signedPart = bytes.substr(0, bytes.size() - rest.size());
  const auto signature = takeLine(rest, "signature");
  if (!signature || !rest.empty()) return std::nullopt;
  auto signatureRaw = fromHex(*signature, kSignatureBytes);
  if (!signatureRaw) return std::nullopt;
  manifest.product = *product;
  manifest.build = *build;
  manifest.signedPart = signedPart;
  manifest.signature = std::move(*signatureRaw);
  return manifest;
}

std::string manifestSignedPart(std::string_view build, std::span<const UpdateFile> files) {
  std::string text = "product: " + std::string(kUpdateProduct) + "\nbuild: " + std::string(build) + "\n";
  for (const UpdateFile& file : files)
    text += "file: " + file.name + " " + std::to_string(file.length) + " " + toHex(file.sha256) + "\n";
  return text;
}

std::string manifestText(std::string_view signedPart, std::string_view signature) {
  return std::string(signedPart) + "signature: " + toHex(signature) + "\n";
}

}  // namespace zanpo
