#pragma once
// HTTP for the pages: fetch a whole resource into memory, or download one to
// a file with progress. Both run on the event loop and never block it; each
// request reports its end once, through a signal.
#include <QByteArray>
#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace zanpo {

// A download that brings fewer bytes than this in any window fails.
struct MinimumRate {
  qint64 bytes;
  int windowMs;
};

// One fetch into memory. `finished` fires once; ok is false for a network
// error, a timeout, a fetch still running at its deadline, a status outside
// 2xx or an answer longer than its cap
// (callers treat that as an empty answer). The object deletes itself
// afterwards.
class Fetch : public QObject {
  Q_OBJECT
 public:
  Fetch(QNetworkReply* reply, qint64 maxBytes, int deadlineMs, QObject* parent);
  // Once finished: the answer was, or said it was, longer than its cap.
  bool exceededCap() const { return tooLong_; }
 signals:
  void finished(bool ok, const QByteArray& body);

 private:
  void readAvailable();
  void end();

  QNetworkReply* reply_;
  qint64 maxBytes_;
  QByteArray body_;
  bool tooLong_ = false;
  bool late_ = false;
};

// One download to a file, written as it arrives. `progress` reports the
// bytes so far and the total size (-1 while unknown); `finished` fires once
// and says whether the file is complete: status 2xx, no network error, no
// more than its cap, never slower than the minimum rate over a whole window,
// every byte written and, when the server sent a
// Content-Length, exactly that many bytes. An incomplete file is left for the
// caller to delete. The object deletes itself afterwards.
class Download : public QObject {
  Q_OBJECT
 public:
  Download(QNetworkReply* reply, const QString& path, qint64 maxBytes, MinimumRate rate, QObject* parent);
  // Stops the transfer; `finished(false)` follows.
  void abort();
  // Once finished: the server sent the resource, and it was, or said it
  // was, longer than the cap.
  bool exceededCap() const { return exceededCap_; }
 signals:
  void progress(qint64 received, qint64 total);
  void finished(bool complete);

 private:
  void writeAvailable();
  void end();

  QPointer<QNetworkReply> reply_;
  QFile file_;
  qint64 maxBytes_;
  qint64 received_ = 0;
  qint64 receivedBeforeWindow_ = 0;
  bool writeFailed_ = false;
  bool tooLong_ = false;
  bool tooSlow_ = false;
  bool exceededCap_ = false;
};

class Http : public QObject {
  Q_OBJECT
 public:
  // A request that receives nothing for this long fails.
  static constexpr int kDefaultTimeoutMs = 30000;
  // A fetch (the version file, a manifest, the records) that has not ended
  // after this long fails, however steadily its bytes trickle in.
  static constexpr int kDefaultFetchDeadlineMs = 60000;
  // 2 KiB/s over 30 s: slower than any working line, faster than a server
  // that keeps a download alive with a byte now and then.
  static constexpr MinimumRate kDefaultMinimumRate{60 * 1024, 30000};

  explicit Http(QObject* parent = nullptr);
  void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
  void setFetchDeadline(int milliseconds) { fetchDeadlineMs_ = milliseconds; }
  void setMinimumRate(MinimumRate rate) { minimumRate_ = rate; }

  // Each request names the most bytes its answer may have: reading stops
  // there and the request fails, so no answer can exhaust memory or disk.
  Fetch* fetch(const QUrl& url, qint64 maxBytes);
  // Creates or truncates `path` and writes the resource into it.
  Download* download(const QUrl& url, const QString& path, qint64 maxBytes);

 private:
  QNetworkRequest request(const QUrl& url) const;

  QNetworkAccessManager manager_;
  int timeoutMs_ = kDefaultTimeoutMs;
  int fetchDeadlineMs_ = kDefaultFetchDeadlineMs;
  MinimumRate minimumRate_ = kDefaultMinimumRate;
};

// A resource of the maker's server: resourceUrl("https://host", "/soft/x").
QUrl resourceUrl(const QString& server, const QString& path);

}  // namespace zanpo
