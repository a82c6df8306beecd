#include "io/file_digest.h"

#include <QTimer>

namespace zanpo {

FileDigest::FileDigest(const QString& path, QObject* parent) : QObject(parent), file_(path) {
  crypto_hash_sha256_init(&state_);
  QTimer::singleShot(0, this, [this] {
    if (sodium_init() < 0 || !file_.open(QIODevice::ReadOnly))
      end(false);
    else
      step();
  });
}

void FileDigest::step() {
  chunk_.resize(kChunkBytes);
  const qint64 read = file_.read(chunk_.data(), kChunkBytes);
  if (read < 0) return end(false);
  if (read == 0) return end(true);
  crypto_hash_sha256_update(&state_, reinterpret_cast<const unsigned char*>(chunk_.constData()),
                            static_cast<unsigned long long>(read));
  length_ += read;
  QTimer::singleShot(0, this, &FileDigest::step);
}

void FileDigest::end(bool ok) {
  QByteArray sha256(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256_final(&state_, reinterpret_cast<unsigned char*>(sha256.data()));
  emit finished(ok, length_, ok ? sha256 : QByteArray());
  deleteLater();
}

}  // namespace zanpo
