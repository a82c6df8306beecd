#include "io/formula_list_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/io/support/temp_files.h"

namespace zanpo {
namespace {

class FormulaListFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  FormulaListFile list{ProgramDir(dir.path())};

  QString file() const { return QString::fromUtf8(test::readBytes(list.path()).value_or("(none)")); }
};

// The file a player may also keep by hand: CR LF or LF, blank lines, a line
// without a name.
TEST_F(FormulaListFileTest, AHandKeptFileIsReadAsThePlayerMeantIt) {
  test::writeBytes(list.path(), QStringLiteral("特加平一\t杀肖 特+平1\r\n\r\n杀尾 平6+7\n  尾数\t 杀尾：期*3 \n").toUtf8());
  EXPECT_EQ(list.read(), (std::vector<SavedFormula>{{QStringLiteral("特加平一"), QStringLiteral("杀肖 特+平1")},
                                                    {QStringLiteral("杀尾 平6+7"), QStringLiteral("杀尾 平6+7")},
                                                    {QStringLiteral("尾数"), QStringLiteral("杀尾：期*3")}}));
}

TEST_F(FormulaListFileTest, KeptFormulasReplaceTheirNamesakesAndAreRemovedByName) {
  EXPECT_TRUE(list.read().empty());
  ASSERT_TRUE(list.keep({QStringLiteral("一"), QStringLiteral("杀肖 特+平1")}));
  ASSERT_TRUE(list.keep({QStringLiteral("二\t号"), QStringLiteral("杀号 和%49\n")}));
  ASSERT_TRUE(list.keep({QStringLiteral("一"), QStringLiteral("杀肖 特+7")}));
  EXPECT_EQ(file(), QStringLiteral("一\t杀肖 特+7\n二 号\t杀号 和%49\n"));
  ASSERT_TRUE(list.remove(QStringLiteral("一")));
  EXPECT_EQ(list.read(), (std::vector<SavedFormula>{{QStringLiteral("二 号"), QStringLiteral("杀号 和%49")}}));
}

}  // namespace
}  // namespace zanpo
