#pragma once
// A small HTTP server for the tests, on 127.0.0.1 and a port of its own
// choosing, that answers each path with a canned response.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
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
  QByteArray contentType = "application/octet-stream";
  // When set, the body follows the headers one byte per this many ms.
  int msPerByte = 0;

  static Response ok(QByteArray body) { return {200, std::move(body)}; }
  static Response withStatus(int code, QByteArray body) { return {code, std::move(body)}; }
  static Response cutShort(QByteArray body) {
    const qint64 declared = body.size() * 2 + 10;
    return {200, std::move(body), declared};
  }
  // Half of `whole` sent under the whole's Content-Length.
  static Response truncated(const QByteArray& whole) { return {200, whole.left(whole.size() / 2), whole.size()}; }
  static Response slow() { return {200, {}, -1, true}; }
  static Response html(QByteArray body) { return {200, std::move(body), -1, false, "text/html; charset=utf-8"}; }
  static Response trickled(QByteArray body, int msPerByte) {
    return {200, std::move(body), -1, false, "application/octet-stream", msPerByte};
  }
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
  // The path of every request so far, in the order they came.
  const QStringList& requests() const { return requests_; }
  // How many requests for `path` have been answered (or left unanswered).
  int requestCount(const QString& path) const { return int(requests_.count(path)); }

 private:
  void answer(class QTcpSocket* socket);
  static void trickle(class QTcpSocket* socket, const QByteArray& body, int msPerByte);

  QTcpServer server_;
  QHash<QString, Response> responses_;
  QStringList requests_;
};

}  // namespace zanpo::test
