#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "io/atomic_file.h"
#include "io/program_dir.h"
#include "tests/io/support/temp_files.h"

namespace zanpo {
namespace {

TEST(ProgramDir, UsesTheExecutablesDirectoryOnlyWhenFilesCanBeCreatedThere) {
  QTemporaryDir dir;
  const QString userData = dir.filePath(QStringLiteral("user/data"));
  test::writeBytes(dir.filePath(QStringLiteral("plain-file")), "x");
  struct Case {
    QString executableDir;
    QString chosen;
  };
  const Case cases[] = {
      {dir.path(), dir.path()},
      // Nothing can be created below a plain file, even by root.
      {dir.filePath(QStringLiteral("plain-file/bin")), userData},
  };
  for (const Case& c : cases) {
    const ProgramDir chosen = ProgramDir::choose(c.executableDir, userData);
    EXPECT_EQ(chosen.path(), c.chosen);
    EXPECT_TRUE(writeFileAtomically(chosen.file(QStringLiteral("Zanpo.ini")), "x"));
  }
}

}  // namespace
}  // namespace zanpo
