#pragma once
// The secret store of the running program: the operating system's keychain through QtKeychain
// (Windows Credential Manager, macOS Keychain, the Secret Service on Linux), under the service
// secretService(). Each call waits for the keychain in a local event loop, at most
// timeoutMs; GUI thread only.
//
// FALLBACK: a build without QtKeychain, or a machine where no keychain answers, keeps nothing:
// write() returns false and read() finds nothing, so no password is remembered. After the
// keychain once reports that no backend is available, the store stops asking it.
#include "shell/SecretStore.h"

namespace trelvanto::shell {

class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = secretService(), int timeoutMs = 10000);

    // True when the program was built with QtKeychain.
    static bool compiledIn();
    // False once the keychain reported that it cannot be used on this machine.
    bool usable() const { return usable_; }

    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;

private:
    QString service_;
    int timeoutMs_;
    bool usable_;
};

} // namespace trelvanto::shell
