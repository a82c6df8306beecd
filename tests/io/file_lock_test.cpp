#include "io/file_lock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zanpo {
namespace {

// Settings, memo, ledger and history are locked by the name of the file
// written, so two program directories that share one through a link (or a
// chain of links) exclude each other.
TEST(FileLockTest, AFileSharedThroughLinksHasOneLock) {
  const QTemporaryDir first;
  const QTemporaryDir second;
  const QString file = QDir(first.path()).filePath("备忘录.txt");
  const QString hop = QDir(second.path()).filePath("hop.txt");
  const QString linked = QDir(second.path()).filePath("备忘录.txt");
  ASSERT_TRUE(QFile::link(file, hop));
  ASSERT_TRUE(QFile::link(hop, linked));

  FileLock held(FileLock::besideFile(file));
  ASSERT_EQ(held.tryLock(), FileLock::Attempt::Taken);
  FileLock throughLink(FileLock::besideFile(linked));
  EXPECT_EQ(throughLink.tryLock(), FileLock::Attempt::HeldElsewhere);
  held.unlock();
  EXPECT_EQ(throughLink.tryLock(), FileLock::Attempt::Taken);
  EXPECT_FALSE(QFile::exists(linked + ".lock"));
}

}  // namespace
}  // namespace zanpo
