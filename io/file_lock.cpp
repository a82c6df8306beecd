#include "io/file_lock.h"

#include <QThread>

#include "io/atomic_file.h"

namespace zanpo {
namespace {

constexpr int kRetryMs = 10;

}  // namespace

QString FileLock::besideFile(const QString& file) {
  // A loop of links is written nowhere; its lock stays beside the name.
  return finalTarget(file).value_or(file) + QStringLiteral(".lock");
}

bool FileLock::lock(QDeadlineTimer deadline) {
  for (;;) {
    switch (tryLock()) {
      case Attempt::Taken:
        return true;
      case Attempt::Unavailable:
        return false;
      case Attempt::HeldElsewhere:
        if (deadline.hasExpired()) return false;
        QThread::msleep(kRetryMs);
    }
  }
}

}  // namespace zanpo
