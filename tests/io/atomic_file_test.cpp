#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "io/atomic_file.h"
#include "tests/io/support/temp_files.h"

namespace zanpo {
namespace {

mode_t modeOf(const QString& path) {
  struct stat status {};
  ::lstat(QFile::encodeName(path).constData(), &status);
  return status.st_mode;
}

TEST(AtomicFile, ReplacesWholeAndKeepsTheFilesPermissions) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("file"));
  test::writeBytes(path, "old content");
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  ASSERT_TRUE(writeFileAtomically(path, "new"));
  EXPECT_EQ(test::readBytes(path), QByteArray("new"));
  const auto ownerGroupOther = QFile::permissions(path) & ~QFileDevice::Permissions(0x0700);
  EXPECT_EQ(ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  EXPECT_EQ(test::namesIn(dir.path()), QStringList{QStringLiteral("file")});
}

// Names up to the longest one the file system takes (255 bytes) can be
// written and replaced: the temporary file's name does not grow with them.
TEST(AtomicFile, WritesNamesAsLongAsTheFileSystemTakes) {
  for (const int bytes : {250, 255}) {
    QTemporaryDir dir;
    // Three bytes to a Chinese character in the file's name.
    const QString name = QString(bytes / 3 - 1, QChar(0x8BB0)) + QString(bytes % 3 + 3, QLatin1Char('x'));
    ASSERT_EQ(QFile::encodeName(name).size(), bytes);
    const QString path = dir.filePath(name);
    ASSERT_TRUE(writeFileAtomically(path, "first")) << bytes;
    ASSERT_TRUE(writeFileAtomically(path, "second")) << bytes;
    EXPECT_EQ(test::readBytes(path), QByteArray("second"));
    EXPECT_EQ(test::namesIn(dir.path()), QStringList{name});
  }
}

// A read-only file is the user saying "do not change this": the rename
// would replace it anyway, and as root even with a writable mode.
TEST(AtomicFile, AReadOnlyFileIsNotReplaced) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("file"));
  test::writeBytes(path, "old content");
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
  EXPECT_FALSE(writeFileAtomically(path, "new"));
  EXPECT_EQ(test::readBytes(path), QByteArray("old content"));
  EXPECT_EQ(modeOf(path) & 07777, 0444u);
  EXPECT_EQ(test::namesIn(dir.path()), QStringList{QStringLiteral("file")});
}

// A link stays a link: its final target is replaced, in the target's own
// directory, and keeps its mode.
TEST(AtomicFile, ALinkIsFollowedToItsTarget) {
  QTemporaryDir linkDir;
  QTemporaryDir targetDir;
  const QString target = targetDir.filePath(QStringLiteral("target"));
  const QString middle = linkDir.filePath(QStringLiteral("middle"));
  const QString link = linkDir.filePath(QStringLiteral("link"));
  test::writeBytes(target, "old content");
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
  ASSERT_TRUE(QFile::link(target, middle));
  ASSERT_TRUE(QFile::link(QStringLiteral("middle"), link));  // relative, and a chain
  ASSERT_TRUE(writeFileAtomically(link, "new"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(QFileInfo(middle).isSymLink());
  EXPECT_EQ(test::readBytes(target), QByteArray("new"));
  EXPECT_EQ(modeOf(target) & 07777, 0640u);
  EXPECT_EQ(test::namesIn(targetDir.path()), QStringList{QStringLiteral("target")});
}

TEST(AtomicFile, ALinkLoopIsAFailure) {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("a"));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("b")), a));
  ASSERT_TRUE(QFile::link(a, dir.filePath(QStringLiteral("b"))));
  EXPECT_FALSE(writeFileAtomically(a, "new"));
  EXPECT_TRUE(QFileInfo(a).isSymLink());
}

// Adding to a file and copying one, across more than one piece of the copy;
// a source that is not a regular file is refused before anything is
// written.
TEST(AtomicFile, WritesACopyWithBytesAdded) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("memo"));
  const QByteArray large = QByteArray(3 << 20, 'x') + "end";
  test::writeBytes(path, large);
  ASSERT_TRUE(writeCopyAtomically(path, path, "+added"));
  EXPECT_EQ(test::readBytes(path), large + "+added");
  const QString copy = dir.filePath(QStringLiteral("copy"));
  ASSERT_TRUE(writeCopyAtomically(copy, path, {}));
  EXPECT_EQ(test::readBytes(copy), large + "+added");
  const QString fresh = dir.filePath(QStringLiteral("fresh"));
  ASSERT_TRUE(writeCopyAtomically(fresh, dir.filePath(QStringLiteral("missing")), "alone"));
  EXPECT_EQ(test::readBytes(fresh), QByteArray("alone"));

  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(writeCopyAtomically(copy, fifo, "x"));
  EXPECT_EQ(test::readBytes(copy), large + "+added");
  for (const QString& name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
    EXPECT_FALSE(name.endsWith(QStringLiteral(".part"))) << name.toStdString();
}

}  // namespace
}  // namespace zanpo
