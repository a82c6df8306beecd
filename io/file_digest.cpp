#include "io/file_digest.h"

#include <QTimer>

namespace zanpo {

ChunkedDigest::ChunkedDigest(const QString& path) : file_(path) { crypto_hash_sha256_init(&state_); }

bool ChunkedDigest::open() { return sodium_init() >= 0 && file_.open(QIODevice::ReadOnly); }

ChunkedDigest::Step ChunkedDigest::readChunk() {
  chunk_.resize(kChunkBytes);
  const qint64 read = file_.read(chunk_.data(), kChunkBytes);
  if (read < 0) return Step::Failed;
  if (read == 0) return Step::End;
  crypto_hash_sha256_update(&state_, reinterpret_cast<const unsigned char*>(chunk_.constData()),
                            static_cast<unsigned long long>(read));
  length_ += read;
  return Step::More;
}

Digest ChunkedDigest::result() {
  QByteArray sha256(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256_final(&state_, reinterpret_cast<unsigned char*>(sha256.data()));
  return {length_, sha256};
}

std::optional<Digest> digestOf(const QString& path) {
  ChunkedDigest digest(path);
  if (!digest.open()) return std::nullopt;
  ChunkedDigest::Step step;
  while ((step = digest.readChunk()) == ChunkedDigest::Step::More) {
  }
  if (step == ChunkedDigest::Step::Failed) return std::nullopt;
  return digest.result();
}

FileDigest::FileDigest(const QString& path, QObject* parent) : QObject(parent), digest_(path) {
  QTimer::singleShot(0, this, [this] {
    if (!digest_.open())
      end(false);
    else
      step();
  });
}

void FileDigest::step() {
  switch (digest_.readChunk()) {
    case ChunkedDigest::Step::More:
      QTimer::singleShot(0, this, &FileDigest::step);
      return;
    case ChunkedDigest::Step::End:
      return end(true);
    case ChunkedDigest::Step::Failed:
      return end(false);
  }
}

void FileDigest::end(bool ok) {
  const Digest digest = ok ? digest_.result() : Digest{};
  emit finished(ok, digest.length, digest.sha256);
  deleteLater();
}

}  // namespace zanpo
