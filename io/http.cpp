#include "io/http.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace zanpo {
namespace {

// What the network layer may hold for us before we read it; it stops reading
// from the socket until there is room again.
constexpr qint64 kReadBufferBytes = 256 * 1024;

bool succeeded(QNetworkReply* reply) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

bool declaresMoreThan(QNetworkReply* reply, qint64 maxBytes) {
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  return length.isValid() && length.toLongLong() > maxBytes;
}

// Refuses an answer whose declared length is over the cap before any of its
// body is read. The abort waits for the event loop: Qt does not expect one
// from inside its own header signal.
void refuseDeclaredOverCap(QObject* context, QNetworkReply* reply, qint64 maxBytes, bool* tooLong) {
  reply->setReadBufferSize(kReadBufferBytes);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, context, [=] {
    if (!declaresMoreThan(reply, maxBytes)) return;
    *tooLong = true;
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
  });
}

}  // namespace

Fetch::Fetch(QNetworkReply* reply, qint64 maxBytes, int deadlineMs, QObject* parent)
    : QObject(parent), reply_(reply), maxBytes_(maxBytes) {
  reply->setParent(this);
  auto* deadline = new QTimer(this);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, this, [this] {
    late_ = true;
    reply_->abort();
  });
  connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
  deadline->start(deadlineMs);
  refuseDeclaredOverCap(this, reply, maxBytes, &tooLong_);
  connect(reply, &QNetworkReply::readyRead, this, &Fetch::readAvailable);
  connect(reply, &QNetworkReply::finished, this, &Fetch::end);
}

void Fetch::readAvailable() {
  if (tooLong_ || !reply_->isOpen()) return;
  // One byte past the cap is enough to know.
  body_ += reply_->read(maxBytes_ - body_.size() + 1);
  if (body_.size() <= maxBytes_) return;
  tooLong_ = true;
  body_.clear();
  reply_->abort();
}

void Fetch::end() {
  readAvailable();
  const bool ok = succeeded(reply_) && !tooLong_ && !late_;
  emit finished(ok, ok ? body_ : QByteArray());
  deleteLater();
}

Download::Download(QNetworkReply* reply, const QString& path, qint64 maxBytes, MinimumRate rate, QObject* parent)
    : QObject(parent), reply_(reply), file_(path), maxBytes_(maxBytes) {
  reply->setParent(this);
  auto* window = new QTimer(this);
  connect(window, &QTimer::timeout, this, [this, minimum = rate.bytes] {
    if (received_ - receivedBeforeWindow_ >= minimum) {
      receivedBeforeWindow_ = received_;
      return;
    }
    tooSlow_ = true;
    reply_->abort();
  });
  connect(reply, &QNetworkReply::finished, window, &QTimer::stop);
  window->start(rate.windowMs);
  refuseDeclaredOverCap(this, reply, maxBytes, &tooLong_);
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
  if (writeFailed_ || tooLong_ || !reply_->isOpen()) return;
  const QByteArray chunk = reply_->read(maxBytes_ - received_ + 1);
  if (received_ + chunk.size() > maxBytes_) {
    tooLong_ = true;
    reply_->abort();
    return;
  }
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
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  exceededCap_ = tooLong_ && status >= 200 && status < 300;
  emit finished(succeeded(reply_) && !writeFailed_ && !tooLong_ && !tooSlow_ && lengthMatches);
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

Fetch* Http::fetch(const QUrl& url, qint64 maxBytes) {
  return new Fetch(manager_.get(request(url)), maxBytes, fetchDeadlineMs_, this);
}

Download* Http::download(const QUrl& url, const QString& path, qint64 maxBytes) {
  return new Download(manager_.get(request(url)), path, maxBytes, minimumRate_, this);
}

QUrl resourceUrl(const QString& server, const QString& path) {
  QString base = server;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + path);
}

}  // namespace zanpo
