#include "tests/io/support/test_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace zanpo::test {

QByteArray htmlErrorPage() {
  return "<!DOCTYPE html><html><head><title>Error</title></head>"
         "<body><h1>Service unavailable</h1></body></html>\r\n";
}

TestServer::TestServer() {
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
    }
  });
}

void TestServer::serve(const QString& path, Response response) {
  responses_.insert(path, std::move(response));
}

QString TestServer::address() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void TestServer::answer(QTcpSocket* socket) {
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  if (!request.contains("\r\n\r\n")) return;
  const QByteArray path = request.left(request.indexOf("\r\n")).split(' ').value(1);
  requests_ << QString::fromUtf8(path);
  const Response response =
      responses_.value(QString::fromUtf8(path), Response::withStatus(404, htmlErrorPage()));
  if (response.silent) return;
  const qint64 length = response.declaredLength >= 0 ? response.declaredLength : response.body.size();
  socket->write("HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n" +
                "Content-Type: " + response.contentType + "\r\n" +
                "Content-Length: " + QByteArray::number(length) + "\r\n" +
                "Connection: close\r\n\r\n");
  if (response.msPerByte > 0) return trickle(socket, response.body, response.msPerByte);
  socket->write(response.body);
  socket->disconnectFromHost();
}

void TestServer::trickle(QTcpSocket* socket, const QByteArray& body, int msPerByte) {
  auto* timer = new QTimer(socket);
  connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent = qsizetype(0)]() mutable {
    if (sent == body.size()) {
      timer->stop();
      socket->disconnectFromHost();
      return;
    }
    socket->write(body.mid(sent++, 1));
  });
  timer->start(msPerByte);
}

}  // namespace zanpo::test
