#include "io/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "tests/io/support/wait.h"

namespace zanpo {
namespace {

TEST(SingleInstanceTest, ALaterStartInTheDirectoryAsksTheRunningCopyToTheFrontUntilItIsReleased) {
  QTemporaryDir dir;
  QTemporaryDir elsewhere;
  // The same directory reached by another path.
  const QString link = elsewhere.filePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(dir.path(), link));
  SingleInstance running(dir.path());
  ASSERT_TRUE(running.claim());
  QSignalSpy asked(&running, &SingleInstance::anotherStartAsked);
  for (const QString& path : {dir.path(), link}) {
    SCOPED_TRACE(path.toStdString());
    SingleInstance later(path);
    EXPECT_FALSE(later.claim());
    test::waitFor(asked);
  }
  SingleInstance inAnotherDirectory(elsewhere.path());
  EXPECT_TRUE(inAnotherDirectory.claim());

  running.release();
  SingleInstance next(dir.path());
  EXPECT_TRUE(next.claim());
}

// Another process holds the lock and does not answer, as a copy does that
// hangs or is ending: no second copy runs beside it. Once that process is
// killed, the lock is free.
TEST(SingleInstanceTest, TheLockOfAKilledCopyIsFree) {
  QTemporaryDir dir;
  QProcess holder;
  holder.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>\"$1\"; flock 9; echo locked; exec sleep 60"),
                                      QStringLiteral("holder"), QDir(dir.path()).filePath(SingleInstance::kLockName)});
  ASSERT_TRUE(holder.waitForReadyRead(test::kSignalWaitMs));
  ASSERT_EQ(holder.readAll(), QByteArray("locked\n"));
  SingleInstance beside(dir.path());
  EXPECT_FALSE(beside.claim());

  holder.kill();
  holder.waitForFinished();
  SingleInstance after(dir.path());
  EXPECT_TRUE(after.claim());
}

}  // namespace
}  // namespace zanpo
