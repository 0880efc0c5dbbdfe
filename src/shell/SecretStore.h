#pragma once
// Where the remembered sign-in password is kept: the operating system's keychain (see
// shell/ui/KeychainSecretStore.h), never a settings file. Tests use MemorySecretStore.
// Implementations are used from the GUI thread only.
#include <QHash>
#include <QString>
#include <optional>

namespace trelvanto::shell {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The secret kept under `key`; nullopt when there is none or the store cannot be read.
    virtual std::optional<QString> read(const QString& key) = 0;
    // Keeps `secret` under `key`, replacing an earlier one; false when the store could not keep
    // it (the secret is then not remembered).
    virtual bool write(const QString& key, const QString& secret) = 0;
    // Forgets `key`; nothing happens when it is not kept.
    virtual void remove(const QString& key) = 0;
};

// The keychain service every secret of the program is kept under.
inline QString secretService() {
    return QStringLiteral("Trelvanto");
}

// The key of the remembered sign-in password of one user code.
inline QString rememberedPasswordKey(const QString& userCode) {
    return QStringLiteral("giris/") + userCode.trimmed();
}

// Secrets in memory, for tests.
class MemorySecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString& key) override {
        const auto it = secrets.constFind(key);
        return it == secrets.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    bool write(const QString& key, const QString& secret) override {
        secrets.insert(key, secret);
        return true;
    }
    void remove(const QString& key) override { secrets.remove(key); }

    QHash<QString, QString> secrets;
};

// FALLBACK for machines without a keychain: keeps nothing, so no password is remembered. The
// "Şifremi Hatırla" box is still stored, but the password box opens empty.
class NoSecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString&) override { return std::nullopt; }
    bool write(const QString&, const QString&) override { return false; }
    void remove(const QString&) override {}
};

} // namespace trelvanto::shell
