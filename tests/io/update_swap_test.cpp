#include "io/update_swap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>

#include "io/atomic_file.h"
#include "tests/io/support/temp_files.h"

namespace zanpo {
namespace {

using test::namesIn;
using test::readBytes;
using test::writeBytes;

// A program directory in the middle of an update: the running program and
// its plugin, and the verified downloads of the new build's two files.
class UpdateSwapTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString at(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
  const QString running = at("Zanpo");
  const QString plugin = at("libzanpo_web_engine.so");
  const QString newProgram = at("砚溪挑码助手2015 build 20150301.exe");
  const QString journal = at(UpdateSwap::kJournalName);

  void SetUp() override {
    writeBytes(running, "old program");
    writeBytes(plugin, "old plugin");
    writeBytes(at("Zanpo.exe.AbCdEf.tmp"), "new program");
    writeBytes(at("libzanpo_web_engine.so.GhIjKl.tmp"), "new plugin");
  }

  UpdateSwap swap() const {
    return UpdateSwap(journal, running,
                      {{at("Zanpo.exe.AbCdEf.tmp"), newProgram}, {at("libzanpo_web_engine.so.GhIjKl.tmp"), plugin}});
  }

  void expectOldSet() const {
    EXPECT_EQ(readBytes(running), "old program");
    EXPECT_EQ(readBytes(plugin), "old plugin");
    EXPECT_EQ(namesIn(dir.path()), QStringList({"Zanpo", "libzanpo_web_engine.so"}));
  }
  void expectNewSet() const {
    EXPECT_EQ(readBytes(newProgram), "new program");
    EXPECT_EQ(readBytes(plugin), "new plugin");
    EXPECT_EQ(readBytes(plugin + ".bak"), "old plugin");
    EXPECT_EQ(readBytes(running + ".bak"), "old program");
    EXPECT_EQ(namesIn(dir.path()), QStringList({"Zanpo.bak", "libzanpo_web_engine.so", "libzanpo_web_engine.so.bak",
                                                "砚溪挑码助手2015 build 20150301.exe"}));
  }
};

TEST_F(UpdateSwapTest, AFinishedSwapLeavesTheNewSetAndNoJournal) {
  UpdateSwap whole = swap();
  ASSERT_TRUE(whole.apply());
  whole.finish();
  expectNewSet();
}

TEST_F(UpdateSwapTest, AnUndoneSwapLeavesTheOldSetAndNoJournal) {
  UpdateSwap undone = swap();
  ASSERT_TRUE(undone.apply());
  undone.undo();
  EXPECT_EQ(readBytes(running), "old program");
  EXPECT_EQ(readBytes(plugin), "old plugin");
  EXPECT_FALSE(QFile::exists(newProgram));
  EXPECT_FALSE(QFile::exists(journal));
}

// The process killed at each rename of the swap (the journal's own first):
// the next start of the old program takes the swap back, a start of the new
// program completes it; either way no download and no journal are left.
TEST_F(UpdateSwapTest, ASwapKilledAtAnyRenameIsMendedByTheNextStart) {
  constexpr int kRenames = 5;  // the journal, the old plugin aside, the two files in, the running program aside
  for (int killedAt = 1; killedAt <= kRenames; ++killedAt) {
    for (const bool newProgramStarts : {false, true}) {
      SCOPED_TRACE(testing::Message() << "killed at rename " << killedAt << (newProgramStarts ? ", new" : ", old")
                                      << " program starts");
      for (const QString& name : namesIn(dir.path())) QFile::remove(QDir(dir.path()).filePath(name));
      SetUp();
      EXPECT_EXIT(
          {
            int renames = 0;
            setRenameFaultForTesting([&](const QString&) {
              if (++renames == killedAt) std::raise(SIGKILL);
              return false;
            });
            UpdateSwap interrupted = swap();
            interrupted.apply();
            std::exit(0);
          },
          ::testing::KilledBySignal(SIGKILL), "");
      const bool journalWritten = killedAt > 1;
      // Until the new program is in its place, only the old one can start.
      const bool newProgramPlaced = killedAt > 3;
      UpdateSwap::repairInterrupted(journal, newProgramStarts && newProgramPlaced ? newProgram : running);
      if (!journalWritten) {
        // Nothing was renamed: the old set stands beside the downloads.
        EXPECT_EQ(readBytes(running), "old program");
        EXPECT_EQ(readBytes(plugin), "old plugin");
      } else if (newProgramStarts && newProgramPlaced) {
        expectNewSet();
      } else {
        expectOldSet();
      }
    }
  }
}

TEST_F(UpdateSwapTest, ASwapStillRunningIsLeftAlone) {
  UpdateSwap live = swap();
  ASSERT_TRUE(live.apply());
  UpdateSwap::repairInterrupted(journal, running);
  EXPECT_TRUE(QFile::exists(journal));
  EXPECT_EQ(readBytes(newProgram), "new program");
  live.finish();
}

}  // namespace
}  // namespace zanpo
