/*
 * Checks update signatures with libsodium's detached Ed25519 verification, against the public key
 * built into the program from hex.
 */
#include "io/signature.h"

#include <sodium.h>

namespace zanpo {

QByteArray builtInUpdatePublicKey() { return QByteArray::fromHex(ZANPO_UPDATE_PUBLIC_KEY); }

bool verifySignature(const QByteArray& message, const QByteArray& signature,
                     const QByteArray& publicKey) {
  // Called on every check: repeated calls return 1, and only a failure is negative.
  if (sodium_init() < 0) return false;
  // Libsodium reads fixed lengths through the raw pointers, so shorter buffers must be refused
  // here.
  if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
    return false;
  return crypto_sign_verify_detached(
             reinterpret_cast<const unsigned char*>(signature.constData()),
             reinterpret_cast<const unsigned char*>(message.constData()),
             static_cast<unsigned long long>(message.size()),
             reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace zanpo
