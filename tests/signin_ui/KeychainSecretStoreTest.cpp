// The keychain store keeps what it accepted and forgets on request; where no keychain runs it
// keeps nothing and says so.
#include "shell/ui/KeychainSecretStore.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace trelvanto;

namespace {

TEST(KeychainSecretStore, KeepsWhatItAcceptedOrNothingAtAll) {
    shell::KeychainSecretStore store(QStringLiteral("Trelvanto-test"), 5000);
    const QString key = shell::rememberedPasswordKey(
        QStringLiteral("test-") + QString::number(QDateTime::currentMSecsSinceEpoch()));
    QElapsedTimer clock;
    clock.start();
    if (!store.write(key, QStringLiteral("Şifre-1"))) {
        // The fallback: nothing remembered, and the keychain is not asked again.
        EXPECT_EQ(store.read(key), std::nullopt);
        if (!store.usable()) {
            clock.restart();
            EXPECT_FALSE(store.write(key, QStringLiteral("x")));
            EXPECT_LT(clock.elapsed(), 100);
        }
        return;
    }
    EXPECT_TRUE(shell::KeychainSecretStore::compiledIn());
    EXPECT_EQ(store.read(key), std::optional<QString>(QStringLiteral("Şifre-1")));
    store.remove(key);
    EXPECT_EQ(store.read(key), std::nullopt);
}

} // namespace
