#include <gtest/gtest.h>
#include <sodium.h>

#include <sys/stat.h>

#include <filesystem>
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

std::string sha256Of(const std::string& bytes) {
  std::string sha256(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(sha256.data()),
                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return sha256;
}

// The maker signs; what the program reads back verifies against the public
// key the same command prints, and names each file with its length and hash,
// in the order given.
TEST(CliSignUpdate, SignsAManifestThatVerifiesAgainstThePrintedPublicKey) {
  ASSERT_GE(sodium_init(), 0);
  const std::string key = test::writeTemporary("maker.key", std::string(32, '\x07'));
  const std::string program(200000, 'x');  // more than one read chunk
  const std::string plugin = "plugin";
  const std::vector<std::pair<std::string, std::string>> given = {{"Zanpo.exe", program},
                                                                  {"libzanpo_web_engine.so", plugin}};
  std::vector<std::string> args = {"sign-update", key, "20150301"};
  for (const auto& [name, bytes] : given) args.push_back(test::writeTemporary(name, bytes));

  const test::CliResult publicKey = test::runCli({"sign-update", "--public-key", key});
  ASSERT_EQ(publicKey.status, 0) << publicKey.err;
  ASSERT_EQ(publicKey.out.size(), 65u);
  const test::CliResult signedManifest = test::runCli(args);
  ASSERT_EQ(signedManifest.status, 0) << signedManifest.err;

  const auto manifest = parseUpdateManifest(signedManifest.out);
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->product, "Zanpo");
  EXPECT_EQ(manifest->build, "20150301");
  ASSERT_EQ(manifest->files.size(), given.size());
  for (std::size_t i = 0; i < given.size(); ++i) {
    EXPECT_EQ(manifest->files[i].name, given[i].first);
    EXPECT_EQ(manifest->files[i].length, given[i].second.size());
    EXPECT_EQ(manifest->files[i].sha256, sha256Of(given[i].second));
  }
  const std::string publicKeyBytes = fromHex(publicKey.out.substr(0, 64));
  EXPECT_EQ(crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(manifest->signature.data()),
                                        reinterpret_cast<const unsigned char*>(manifest->signedPart.data()),
                                        manifest->signedPart.size(),
                                        reinterpret_cast<const unsigned char*>(publicKeyBytes.data())),
            0);

  // The program alone: a manifest of the program alone.
  const test::CliResult programOnly = test::runCli({"sign-update", key, "20150301", args[3]});
  ASSERT_EQ(programOnly.status, 0) << programOnly.err;
  const auto programManifest = parseUpdateManifest(programOnly.out);
  ASSERT_TRUE(programManifest);
  ASSERT_EQ(programManifest->files.size(), 1u);
  EXPECT_EQ(programManifest->files[0].name, "Zanpo.exe");
}

TEST(CliSignUpdate, RefusesWhatCannotMakeAGoodManifest) {
  const std::string key = test::writeTemporary("maker.key", std::string(32, '\x07'));
  const std::string shortKey = test::writeTemporary("short.key", std::string(31, '\x07'));
  const std::string longKey = test::writeTemporary("long.key", std::string(33, '\x07'));
  const std::string program = test::writeTemporary("Zanpo.exe", "program");
  const std::string plugin = test::writeTemporary("libzanpo_web_engine.so", "plugin");
  const std::string otherName = test::writeTemporary("Zanpo", "program");
  const std::string spaced = test::writeTemporary("web engine.so", "plugin");
  const std::string settings = test::writeTemporary("Zanpo.ini", "[软件设置参数]");
  std::vector<std::string> nineFiles = {"sign-update", key, "20150301", program};
  for (int i = 1; i <= 8; ++i) nineFiles.push_back(test::writeTemporary("libf" + std::to_string(i) + ".so", "x"));
  // Files that would never end or would block the read: the program or a key
  // that is a FIFO or a link to a device.
  const std::filesystem::path odd = std::filesystem::path(test::writeTemporary("odd", "")).parent_path() / "odd.d";
  std::filesystem::create_directories(odd);
  const std::string fifoProgram = (odd / "Zanpo.exe").string();
  const std::string fifoKey = (odd / "fifo.key").string();
  for (const std::string& fifo : {fifoProgram, fifoKey}) {
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  const std::string zeroLink = (odd / "libzero.so").string();
  std::filesystem::remove(zeroLink);
  std::filesystem::create_symlink("/dev/zero", zeroLink);
  const std::vector<std::vector<std::string>> cases = {
      {"sign-update", shortKey, "20150301", program},
      {"sign-update", longKey, "20150301", program},
      {"sign-update", key, "2015031", program},
      {"sign-update", key, "20150301", testing::TempDir() + "missing/Zanpo.exe"},
      {"sign-update", key, "20150301", program, testing::TempDir() + "missing.so"},
      {"sign-update", key, "20150301"},
      {"sign-update", key, "20150301", plugin, program},
      {"sign-update", key, "20150301", otherName},
      {"sign-update", key, "20150301", program, spaced},
      {"sign-update", key, "20150301", program, settings},
      {"sign-update", key, "20150301", program, plugin, plugin},
      nineFiles,
      {"sign-update", key, "20150301", program, "/dev/zero"},
      {"sign-update", key, "20150301", program, zeroLink},
      {"sign-update", key, "20150301", fifoProgram},
      {"sign-update", fifoKey, "20150301", program},
      {"sign-update", "--public-key", fifoKey},
  };
  for (const auto& args : cases) {
    const test::CliResult result = test::runCli(args);
    EXPECT_EQ(result.status, 2) << args.back();
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}

}  // namespace
}  // namespace zanpo
