#pragma once
// An Ed25519 key pair made for one test, standing in for the maker's key.
#include <sodium.h>

#include <QByteArray>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/version/update_manifest.h"

namespace zanpo::test {

struct KeyPair {
  QByteArray publicKey{crypto_sign_PUBLICKEYBYTES, '\0'};
  QByteArray secretKey{crypto_sign_SECRETKEYBYTES, '\0'};
  KeyPair() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium");
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
  }
  QByteArray sign(const QByteArray& message) const {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
  }
  // The update manifest for `files` (name and bytes, the program first)
  // offered as `build`, signed with this key.
  QByteArray manifest(const QByteArray& build, const std::vector<std::pair<QByteArray, QByteArray>>& files) const {
    std::vector<UpdateFile> described;
    for (const auto& [name, bytes] : files) {
      std::string sha256(crypto_hash_sha256_BYTES, '\0');
      crypto_hash_sha256(reinterpret_cast<unsigned char*>(sha256.data()),
                         reinterpret_cast<const unsigned char*>(bytes.constData()),
                         static_cast<unsigned long long>(bytes.size()));
      described.push_back({name.toStdString(), std::uint64_t(bytes.size()), sha256});
    }
    const std::string signedPart = manifestSignedPart(build.toStdString(), described);
    return QByteArray::fromStdString(manifestText(signedPart, sign(QByteArray::fromStdString(signedPart)).toStdString()));
  }
};

}  // namespace zanpo::test
