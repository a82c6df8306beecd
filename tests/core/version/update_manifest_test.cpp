#include <gtest/gtest.h>

#include <string>

#include "core/version/update_manifest.h"

namespace zanpo {
namespace {

const std::string kSha256(32, '\xab');
const std::string kSignature(64, '\x5c');
const std::string kSignedPart = "product: Zanpo\nbuild: 20150301\nlength: 1234\nsha256: " + std::string(64, 'a') + "\n";
const std::string kManifest = kSignedPart + "signature: " + std::string(128, '0') + "\n";

TEST(UpdateManifest, WrittenManifestReadsBackWithTheBytesItsSignatureCovers) {
  const std::string signedPart = manifestSignedPart("20150301", 1234, kSha256);
  const auto manifest = parseUpdateManifest(manifestText(signedPart, kSignature));
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->product, "Zanpo");
  EXPECT_EQ(manifest->build, "20150301");
  EXPECT_EQ(manifest->length, 1234u);
  EXPECT_EQ(manifest->sha256, kSha256);
  EXPECT_EQ(manifest->signature, kSignature);
  EXPECT_EQ(manifest->signedPart, signedPart);
  std::string signatureHex;
  for (int i = 0; i < 64; ++i) signatureHex += "5c";
  EXPECT_EQ(manifestText(signedPart, kSignature), signedPart + "signature: " + signatureHex + "\n");
}

TEST(UpdateManifest, AnythingButTheExactFormatIsRefused) {
  ASSERT_TRUE(parseUpdateManifest(kManifest));
  const std::string hash64(64, 'a');
  const std::string sig128(128, '0');
  const auto with = [&](std::string from, std::string to) {
    std::string text = kManifest;
    return text.replace(text.find(from), from.size(), to);
  };
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"HTML page", "<html><body>404</body></html>\n"},
      {"no final line end", kManifest.substr(0, kManifest.size() - 1)},
      {"bytes after the signature line", kManifest + "x"},
      {"CR LF line ends", with("build: 20150301\n", "build: 20150301\r\n")},
      {"lines out of order", with("product: Zanpo\nbuild: 20150301\n", "build: 20150301\nproduct: Zanpo\n")},
      {"key in capitals", with("length:", "Length:")},
      {"no space after the colon", with("length: 1234", "length:1234")},
      {"empty product", with("product: Zanpo", "product: ")},
      {"product with a space", with("product: Zanpo", "product: Zan po")},
      {"seven-digit build", with("20150301", "2015030")},
      {"build with a letter", with("20150301", "2015030x")},
      {"length with a sign", with("length: 1234", "length: +1234")},
      {"length with a leading zero", with("length: 1234", "length: 01234")},
      {"length beyond 64 bits", with("length: 1234", "length: 18446744073709551616")},
      {"hash in capitals", with(hash64, std::string(64, 'A'))},
      {"hash one digit short", with(hash64, std::string(63, 'a'))},
      {"signature one digit long", with(sig128, std::string(129, '0'))},
      {"signature not hex", with(sig128, std::string(127, '0') + "g")},
      {"zero byte inside", with("Zanpo", std::string("Zan\0po", 6))},
  };
  for (const auto& c : cases) EXPECT_FALSE(parseUpdateManifest(c.text)) << c.name;
}

}  // namespace
}  // namespace zanpo
