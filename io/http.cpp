#include "io/http.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace zanpo {
namespace {

bool succeeded(QNetworkReply* reply) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

}  // namespace

Fetch::Fetch(QNetworkReply* reply, QObject* parent) : QObject(parent) {
  reply->setParent(this);
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    const bool ok = succeeded(reply);
    emit finished(ok, ok ? reply->readAll() : QByteArray());
    deleteLater();
  });
}

Download::Download(QNetworkReply* reply, const QString& path, QObject* parent)
    : QObject(parent), reply_(reply), file_(path) {
  reply->setParent(this);
  connect(reply, &QNetworkReply::readyRead, this, &Download::writeAvailable);
  connect(reply, &QNetworkReply::downloadProgress, this, &Download::progress);
  connect(reply, &QNetworkReply::finished, this, &Download::end);
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    writeFailed_ = true;
    // Later, so that the caller has connected to finished by then.
    QTimer::singleShot(0, reply, &QNetworkReply::abort);
  }
}

void Download::abort() {
  if (reply_) reply_->abort();
}

void Download::writeAvailable() {
  if (writeFailed_ || !reply_->isOpen()) return;
  const QByteArray chunk = reply_->readAll();
  if (file_.write(chunk) != chunk.size()) {
    writeFailed_ = true;
    reply_->abort();
    return;
  }
  received_ += chunk.size();
}

void Download::end() {
  writeAvailable();
  writeFailed_ |= !file_.flush();
  file_.close();
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  const bool lengthMatches = !length.isValid() || length.toLongLong() == received_;
  emit finished(succeeded(reply_) && !writeFailed_ && lengthMatches);
  deleteLater();
}

Http::Http(QObject* parent) : QObject(parent) {}

QNetworkRequest Http::request(const QUrl& url) const {
  QNetworkRequest request(url);
  request.setTransferTimeout(timeoutMs_);
  // Bytes as the server stores them: no transparent decompression, so the
  // Content-Length check counts the same bytes that reach the file.
  request.setRawHeader("Accept-Encoding", "identity");
  return request;
}

Fetch* Http::fetch(const QUrl& url) { return new Fetch(manager_.get(request(url)), this); }

Download* Http::download(const QUrl& url, const QString& path) {
  return new Download(manager_.get(request(url)), path, this);
}

QUrl resourceUrl(const QString& server, const QString& path) {
  QString base = server;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + path);
}

}  // namespace zanpo
