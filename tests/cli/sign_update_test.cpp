#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>

#include "core/version/update_manifest.h"
#include "tests/cli/run_cli.h"

namespace zanpo {
namespace {

std::string fromHex(const std::string& hex) {
  std::string bytes(hex.size() / 2, '\0');
  sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), hex.data(), hex.size(), nullptr,
                 nullptr, nullptr);
  return bytes;
}

// The maker signs; what the program reads back verifies against the public
// key the same command prints, and names the file's length and hash.
TEST(CliSignUpdate, SignsAManifestThatVerifiesAgainstThePrintedPublicKey) {
  ASSERT_GE(sodium_init(), 0);
  const std::string key = test::writeTemporary("maker.key", std::string(32, '\x07'));
  const std::string executable(200000, 'x');  // more than one read chunk
  const std::string exePath = test::writeTemporary("Zanpo.exe", executable);

  const test::CliResult publicKey = test::runCli({"sign-update", "--public-key", key});
  ASSERT_EQ(publicKey.status, 0) << publicKey.err;
  ASSERT_EQ(publicKey.out.size(), 65u);
  const test::CliResult signedManifest = test::runCli({"sign-update", key, "20150301", exePath});
  ASSERT_EQ(signedManifest.status, 0) << signedManifest.err;

  const auto manifest = parseUpdateManifest(signedManifest.out);
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->product, "Zanpo");
  EXPECT_EQ(manifest->build, "20150301");
  EXPECT_EQ(manifest->length, executable.size());
  std::string sha256(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(sha256.data()),
                     reinterpret_cast<const unsigned char*>(executable.data()), executable.size());
  EXPECT_EQ(manifest->sha256, sha256);
  const std::string publicKeyBytes = fromHex(publicKey.out.substr(0, 64));
  EXPECT_EQ(crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(manifest->signature.data()),
                                        reinterpret_cast<const unsigned char*>(manifest->signedPart.data()),
                                        manifest->signedPart.size(),
                                        reinterpret_cast<const unsigned char*>(publicKeyBytes.data())),
            0);
}

TEST(CliSignUpdate, RefusesWhatCannotMakeAGoodManifest) {
  const std::string key = test::writeTemporary("maker.key", std::string(32, '\x07'));
  const std::string shortKey = test::writeTemporary("short.key", std::string(31, '\x07'));
  const std::string longKey = test::writeTemporary("long.key", std::string(33, '\x07'));
  const std::string exePath = test::writeTemporary("Zanpo.exe", "program");
  const std::vector<std::vector<std::string>> cases = {
      {"sign-update", shortKey, "20150301", exePath},
      {"sign-update", longKey, "20150301", exePath},
      {"sign-update", key, "2015031", exePath},
      {"sign-update", key, "20150301", testing::TempDir() + "missing.exe"},
      {"sign-update", key, "20150301"},
  };
  for (const auto& args : cases) {
    const test::CliResult result = test::runCli(args);
    EXPECT_EQ(result.status, 2) << args[2];
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}

}  // namespace
}  // namespace zanpo
