#pragma once
// The length and SHA-256 of a file, streamed through the hash one chunk at
// a time: a fixed amount of memory for a file of any size. FileDigest reads
// one chunk per turn of the event loop, so that the window stays responsive
// meanwhile; digestOf reads the whole file at once, for the moment the
// program ends.
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <optional>
#include <sodium.h>

namespace zanpo {

struct Digest {
  qint64 length = 0;
  QByteArray sha256;
};

// The hash of a file read so far.
class ChunkedDigest {
 public:
  static constexpr qint64 kChunkBytes = 1 << 20;
  enum class Step { More, End, Failed };

  explicit ChunkedDigest(const QString& path);
  bool open();
  Step readChunk();
  // After readChunk() returned End.
  Digest result();

 private:
  QFile file_;
  crypto_hash_sha256_state state_;
  qint64 length_ = 0;
  QByteArray chunk_;
};

// Nothing when the file could not be read to its end.
std::optional<Digest> digestOf(const QString& path);

class FileDigest : public QObject {
  Q_OBJECT
 public:
  // Starts at the next turn of the event loop; `finished` fires once, then
  // the object deletes itself.
  FileDigest(const QString& path, QObject* parent);

 signals:
  // ok is false when the file could not be read to its end.
  void finished(bool ok, qint64 length, const QByteArray& sha256);

 private:
  void step();
  void end(bool ok);

  ChunkedDigest digest_;
};

}  // namespace zanpo
