#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/gb18030.h"
#include "core/version/version_file.h"

namespace zanpo {
namespace {

struct VersionCase {
  const char* name;
  std::string bytes;
  std::string buildDate;
  bool newer;
  std::vector<std::string> notes;
};

TEST(VersionFile, ReadsDateAndNotesByBytePosition) {
  const std::vector<VersionCase> cases = {
      {"newer with two notes", "20150301 1.A@2.B\n", "20150301", true, {"1.A", "2.B"}},
      {"equal build", "20150208 x@\n", "20150208", false, {"x"}},
      {"older build", "20141231 x\n", "20141231", false, {"x"}},
      {"empty piece between two @ kept", "20150301 a@@b\n", "20150301", true, {"a", "", "b"}},
      {"leading @ gives an empty first item", "20150301 @a\n", "20150301", true, {"", "a"}},
      {"zero byte ends the text", std::string("20150301 a@b\0c@d\n", 17), "20150301", true, {"a"}},
      {"HTML error page", "<html><body>404</body></html>", "", false, {}},
      {"seven digits then a letter", "2015030x a\n", "", false, {}},
      {"signed number", "+2015030 a\n", "", false, {}},
      {"date alone", "20150301", "20150301", true, {}},
      {"date, separator and closing byte only", "20150301 \n", "20150301", true, {}},
      {"empty answer", "", "", false, {}},
  };
  for (const auto& c : cases) {
    const VersionFile file = parseVersionFile(c.bytes);
    EXPECT_EQ(file.buildDate, c.buildDate) << c.name;
    EXPECT_EQ(isNewerBuild(file.buildDate), c.newer) << c.name;
    EXPECT_EQ(file.notes, c.notes) << c.name;
  }
}

TEST(VersionFile, NeverSplitsInsideADoubleByteCharacter) {
  // "丂" is 0x81 0x40 in GBK: its trail byte is the "@" byte.
  const std::string gb = "20150301 " + utf8ToGb18030("修复丂@新增").value() + "\n";
  EXPECT_EQ(parseVersionFile(gb).notes, (std::vector<std::string>{"修复丂", "新增"}));
}

TEST(VersionFile, NewExecutableNameComesOnlyFromAValidDate) {
  EXPECT_EQ(updatedExecutableName("20150301"), "砚溪挑码助手2015 build 20150301.exe");
  EXPECT_EQ(updatedExecutableName("../../x"), "");
  EXPECT_EQ(updatedExecutableName("2015030"), "");
}

}  // namespace
}  // namespace zanpo
