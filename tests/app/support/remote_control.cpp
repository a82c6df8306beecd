/*
 * Serves the remote control: each accepted connection becomes a child of this object, and every
 * complete line it sends is split on tabs, handled, and answered with one line.
 */
#include "tests/app/support/remote_control.h"

#include <QAbstractButton>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

namespace zanpo::test {

RemoteControl::RemoteControl(QWidget& window, const QString& serverName) : window_(window) {
  // Removing a leftover server of the same name lets listen succeed.
  QLocalServer::removeServer(serverName);
  server_.listen(serverName);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
    }
  });
}

void RemoteControl::answer(QLocalSocket* socket) {
  // Only complete lines are handled; a partial line stays buffered until the next readyRead.
  while (socket->canReadLine()) {
    const QString line = QString::fromUtf8(socket->readLine()).chopped(1);
    socket->write(handle(line.split(QLatin1Char('\t'))) + '\n');
  }
  socket->flush();
}

QByteArray RemoteControl::handle(const QStringList& request) {
  const QString verb = request.value(0);
  if (verb == QLatin1String("close")) {
    // Closing is queued so the "ok" answer is written before the window closes.
    QTimer::singleShot(0, &window_, &QWidget::close);
    return "ok";
  }
  // A missing or empty name yields the window itself.
  QWidget* control = request.value(1).isEmpty() ? &window_ : window_.findChild<QWidget*>(request.value(1));
  if (!control) return "!missing";
  if (verb == QLatin1String("get"))
    return control->property(request.value(2).toUtf8().constData()).toString().toUtf8().toPercentEncoding();
  if (auto* button = qobject_cast<QAbstractButton*>(control); button && verb == QLatin1String("click")) {
    QTimer::singleShot(0, button, &QAbstractButton::click);
    return "ok";
  }
  return "!missing";
}

}  // namespace zanpo::test
