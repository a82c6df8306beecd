#pragma once
// Ed25519 detached signatures (libsodium) for downloaded updates.
#include <QByteArray>

namespace zanpo {

// The public key that updates must be signed with, built into the program.
QByteArray builtInUpdatePublicKey();

// True when `signature` (64 bytes) over `message` verifies against
// `publicKey` (32 bytes). Wrong sizes never verify.
bool verifySignature(const QByteArray& message, const QByteArray& signature,
                     const QByteArray& publicKey);

}  // namespace zanpo
