#pragma once
// A small HTTP server for the tests, on 127.0.0.1 and a port of its own
// choosing, that answers each path with a canned response.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace zanpo::test {

struct Response {
  int status = 200;
  QByteArray body;
  // The Content-Length sent; more than the body cuts the answer short (the
  // connection closes after the body).
  qint64 declaredLength = -1;
  // Accepts the request and never answers.
  bool silent = false;
  // When set, the body follows the headers one byte per this many ms.
  int msPerByte = 0;

  static Response ok(QByteArray body) { return {200, std::move(body)}; }
  static Response withStatus(int code, QByteArray body) { return {code, std::move(body)}; }
  static Response cutShort(QByteArray body) {
    const qint64 declared = body.size() * 2 + 10;
    return {200, std::move(body), declared};
  }
  static Response slow() { return {200, {}, -1, true}; }
  static Response trickled(QByteArray body, int msPerByte) { return {200, std::move(body), -1, false, msPerByte}; }
};

// A typical HTML error page of a web server.
QByteArray htmlErrorPage();

class TestServer : public QObject {
  Q_OBJECT
 public:
  TestServer();
  // Paths without a response get a 404.
  void serve(const QString& path, Response response);
  // "http://127.0.0.1:<port>"
  QString address() const;
  // How many requests for `path` have been answered (or left unanswered).
  int requestCount(const QString& path) const { return requestCounts_.value(path); }

 private:
  void answer(class QTcpSocket* socket);
  static void trickle(class QTcpSocket* socket, const QByteArray& body, int msPerByte);

  QTcpServer server_;
  QHash<QString, Response> responses_;
  QHash<QString, int> requestCounts_;
};

}  // namespace zanpo::test
