#pragma once
// The length and SHA-256 of a file, streamed through the hash one chunk per
// turn of the event loop: a fixed amount of memory for a file of any size,
// and the window stays responsive meanwhile.
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <sodium.h>

namespace zanpo {

class FileDigest : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kChunkBytes = 1 << 20;

  // Starts at the next turn of the event loop; `finished` fires once, then
  // the object deletes itself.
  FileDigest(const QString& path, QObject* parent);

 signals:
  // ok is false when the file could not be read to its end.
  void finished(bool ok, qint64 length, const QByteArray& sha256);

 private:
  void step();
  void end(bool ok);

  QFile file_;
  crypto_hash_sha256_state state_;
  qint64 length_ = 0;
  QByteArray chunk_;
};

}  // namespace zanpo
