#include <gtest/gtest.h>

#include <string>

#include "core/version/update_manifest.h"

namespace zanpo {
namespace {

const std::string kSignature(64, '\x5c');

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

const std::string kHash64(64, 'a');
const std::string kSig128(128, '0');
const std::string kManifest = "product: Zanpo\nbuild: 20150301\nfile: Zanpo.exe 1234 " + kHash64 +
                              "\nfile: libzanpo_web_engine.so 56 " + std::string(64, 'b') + "\nsignature: " + kSig128 +
                              "\n";

TEST(UpdateManifest, WrittenManifestReadsBackWithTheBytesItsSignatureCovers) {
  const std::vector<UpdateFile> files = {{"Zanpo.exe", 1234, std::string(32, '\xab')},
                                         {"libzanpo_web_engine.so", 0, std::string(32, '\x01')}};
  const std::string signedPart = manifestSignedPart("20150301", files);
  EXPECT_EQ(signedPart, "product: Zanpo\nbuild: 20150301\nfile: Zanpo.exe 1234 " + repeated("ab", 32) +
                            "\nfile: libzanpo_web_engine.so 0 " + repeated("01", 32) + "\n");
  const auto manifest = parseUpdateManifest(manifestText(signedPart, kSignature));
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->product, "Zanpo");
  EXPECT_EQ(manifest->build, "20150301");
  ASSERT_EQ(manifest->files.size(), 2u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(manifest->files[i].name, files[i].name);
    EXPECT_EQ(manifest->files[i].length, files[i].length);
    EXPECT_EQ(manifest->files[i].sha256, files[i].sha256);
  }
  EXPECT_EQ(manifest->signature, kSignature);
  EXPECT_EQ(manifest->signedPart, signedPart);
  EXPECT_EQ(manifestText(signedPart, kSignature), signedPart + "signature: " + repeated("5c", 64) + "\n");
}

TEST(UpdateManifest, TheProgramAloneIsASet) {
  const std::vector<UpdateFile> program = {{"Zanpo.exe", 7, std::string(32, 'x')}};
  const auto manifest = parseUpdateManifest(manifestText(manifestSignedPart("20150301", program), kSignature));
  ASSERT_TRUE(manifest);
  ASSERT_EQ(manifest->files.size(), 1u);
  EXPECT_EQ(manifest->files[0].name, "Zanpo.exe");
}

TEST(UpdateManifest, AnythingButTheExactFormatIsRefused) {
  ASSERT_TRUE(parseUpdateManifest(kManifest));
  const auto with = [&](std::string from, std::string to) {
    std::string text = kManifest;
    return text.replace(text.find(from), from.size(), to);
  };
  const std::string programLine = "file: Zanpo.exe 1234 " + kHash64 + "\n";
  std::string nineFiles;
  for (int i = 1; i <= 8; ++i) nineFiles += "file: libf" + std::to_string(i) + ".so 1 " + kHash64 + "\n";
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
      {"key in capitals", with("file: Zanpo.exe", "File: Zanpo.exe")},
      {"no space after the colon", with("file: Zanpo.exe", "file:Zanpo.exe")},
      {"empty product", with("product: Zanpo", "product: ")},
      {"product with a space", with("product: Zanpo", "product: Zan po")},
      {"seven-digit build", with("20150301", "2015030")},
      {"build with a letter", with("20150301", "2015030x")},
      {"no file", "product: Zanpo\nbuild: 20150301\nsignature: " + kSig128 + "\n"},
      {"program not first", with("file: Zanpo.exe", "file: Zanpo.bin")},
      {"program named twice", with("libzanpo_web_engine.so", "Zanpo.exe")},
      {"a file named twice", with(programLine, programLine + "file: liba.so 1 " + kHash64 + "\nfile: liba.so 2 " + kHash64 + "\n")},
      {"more than eight files", with(programLine, programLine + nineFiles)},
      {"a path for a name", with("libzanpo_web_engine.so", "../libzanpo_web_engine.so")},
      {"a folder for a name", with("libzanpo_web_engine.so", "lib/web.so")},
      {"a hidden name", with("libzanpo_web_engine.so", ".bashrc")},
      {"a name with a space", with("libzanpo_web_engine.so", "web engine.so")},
      {"a name in Chinese", with("libzanpo_web_engine.so", "开奖记录.Kiv")},
      {"length missing", with("Zanpo.exe 1234 ", "Zanpo.exe ")},
      {"two spaces", with("Zanpo.exe 1234", "Zanpo.exe  1234")},
      {"length with a sign", with("Zanpo.exe 1234", "Zanpo.exe +1234")},
      {"length with a leading zero", with("Zanpo.exe 1234", "Zanpo.exe 01234")},
      {"length beyond 64 bits", with("Zanpo.exe 1234", "Zanpo.exe 18446744073709551616")},
      {"hash in capitals", with(kHash64, std::string(64, 'A'))},
      {"hash one digit short", with(kHash64, std::string(63, 'a'))},
      {"words after the hash", with(kHash64, kHash64 + " x")},
      {"signature one digit long", with(kSig128, std::string(129, '0'))},
      {"signature not hex", with(kSig128, std::string(127, '0') + "g")},
      {"zero byte inside", with("Zanpo\n", std::string("Zan\0po\n", 7))},
  };
  for (const auto& c : cases) EXPECT_FALSE(parseUpdateManifest(c.text)) << c.name;
}

// A signature vouches for the bytes, not for where they go: after the
// program, only the program's own libraries may be replaced, never a file
// kept for the player nor the running program under its own name.
TEST(UpdateManifest, OnlyTheProgramsLibrariesFollowTheProgram) {
  const auto withSecond = [](const std::string& name) {
    const std::vector<UpdateFile> files = {{"Zanpo.exe", 1, std::string(32, 'x')}, {name, 1, std::string(32, 'y')}};
    return parseUpdateManifest(manifestText(manifestSignedPart("20150301", files), kSignature)).has_value();
  };
  for (const char* refused : {"Zanpo.ini", "Zanpo.ini.bak", "Zanpo.lock", "Zanpo", "Zanpo.exe.bak", "Zanpo.bak",
                              "Zanpo.ini.lock", "zanpo.journal", "lib.so", "libzanpo.so.bak", "libzanpo.so.lock",
                              "zanpo_web_engine.so", "Libzanpo.so"})
    EXPECT_FALSE(withSecond(refused)) << refused;
  for (const char* accepted : {"libzanpo_web_engine.so", "libz.so", "libQt6Core.so"})
    EXPECT_TRUE(withSecond(accepted)) << accepted;
}

}  // namespace
}  // namespace zanpo
