/*
 * Wraps OpenSSL's EVP interface for Ed25519: verifying with a raw 32-byte public key, creating a
 * key pair, and signing with a raw 32-byte private key. Each function holds its key and context in
 * unique_ptr holders, so every early return frees them. Failure is reported as false or an empty
 * array, never as an exception.
 */
#include "content/UpdateSignature.h"

#include <openssl/evp.h>

#include <memory>

namespace trelvanto::content {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// OpenSSL's byte parameters see QByteArray's char data through this cast, without copying.
const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

bool verifyEd25519(const QByteArray& message, const QByteArray& signature,
                   const QByteArray& publicKey) {
    // Wrong sizes are refused before OpenSSL is called, since an Ed25519 public key is 32 bytes
    // and a signature 64.
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey),
                                        static_cast<size_t>(publicKey.size())),
            &EVP_PKEY_free);
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context)
        return false;
    // Ed25519 takes no separate digest, so the digest type is null and the message goes to the
    // one-shot EVP_DigestVerify rather than to update calls.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), bytes(signature), static_cast<size_t>(signature.size()),
                            bytes(message), static_cast<size_t>(message.size())) == 1;
}

Ed25519Keys generateEd25519Keys() {
    Ed25519Keys keys;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY* raw = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_keygen(context.get(), &raw) != 1)
        return keys;
    Key key(raw, &EVP_PKEY_free);
    size_t privateSize = 32;
    size_t publicSize = 32;
    keys.privateKey.resize(32);
    keys.publicKey.resize(32);
    // Both sizes start at 32 as buffer capacity, and OpenSSL writes the actual length back into
    // them.
    if (EVP_PKEY_get_raw_private_key(key.get(),
                                     reinterpret_cast<unsigned char*>(keys.privateKey.data()),
                                     &privateSize) != 1 ||
        EVP_PKEY_get_raw_public_key(key.get(),
                                    reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                                    &publicSize) != 1)
        return {};
    return keys;
}

QByteArray signEd25519(const QByteArray& message, const QByteArray& privateKey) {
    if (privateKey.size() != 32)
        return {};
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateKey),
                                         static_cast<size_t>(privateKey.size())),
            &EVP_PKEY_free);
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context ||
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return {};
    // 64 bytes is the Ed25519 signature length, and the array is trimmed to the size OpenSSL
    // reports.
    QByteArray signature(64, '\0');
    size_t size = 64;
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       bytes(message), static_cast<size_t>(message.size())) != 1)
        return {};
    signature.resize(static_cast<qsizetype>(size));
    return signature;
}

} // namespace trelvanto::content
