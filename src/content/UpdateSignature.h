#pragma once
// Ed25519 signatures of update descriptions (OpenSSL). Keys are the raw 32-byte forms.
#include <QByteArray>

namespace trelvanto::content {

// True only when `signature` (64 bytes) is a valid signature of `message` under `publicKey`.
bool verifyEd25519(const QByteArray& message, const QByteArray& signature,
                   const QByteArray& publicKey);

// A fresh key pair (private, public), for signing packages; empty on failure.
struct Ed25519Keys {
    QByteArray privateKey;
    QByteArray publicKey;
};
Ed25519Keys generateEd25519Keys();

// The signature of `message`; empty on failure.
QByteArray signEd25519(const QByteArray& message, const QByteArray& privateKey);

} // namespace trelvanto::content
