#include "io/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

namespace zanpo {
namespace {

constexpr int kConnectMs = 500;
constexpr int kRetryMs = 50;

// The same directory reached by another path has the same name.
QString serverNameOf(const QString& directory) {
  const QString canonical = QDir(directory).canonicalPath();
  return QStringLiteral("zanpo-") +
         QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256)
                                 .toHex()
                                 .left(32));
}

}  // namespace

SingleInstance::SingleInstance(const QString& directory, QObject* parent)
    : QObject(parent),
      serverName_(serverNameOf(directory)),
      lock_(QDir(directory).filePath(QString::fromUtf8(kLockName))) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      socket->disconnectFromServer();
      socket->deleteLater();
      emit anotherStartAsked();
    }
  });
}

bool SingleInstance::claim() {
  const QDeadlineTimer deadline(kWaitForEndingCopyMs);
  for (;;) {
    switch (lock_.tryLock()) {
      case FileLock::Attempt::Taken:
        listen();
        return true;
      case FileLock::Attempt::Unavailable:
        return true;
      case FileLock::Attempt::HeldElsewhere:
        break;
    }
    if (askRunningCopy()) return false;
    // The copy that holds the lock does not answer: it is ending, its
    // server closed already, or it hangs.
    if (deadline.hasExpired()) return false;
    QThread::msleep(kRetryMs);
  }
}

bool SingleInstance::askRunningCopy() {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kConnectMs)) return false;
  socket.disconnectFromServer();
  return true;
}

// The lock is held, so a socket left under the name by a copy that was
// killed is no one's.
void SingleInstance::listen() {
  QLocalServer::removeServer(serverName_);
  server_.listen(serverName_);
}

void SingleInstance::release() {
  server_.close();
  lock_.unlock();
}

}  // namespace zanpo
