// The remembered password: kept in the secret store under the user code, never in Ayarlar.ini;
// without a keychain nothing is remembered while the box itself is still stored.
#include "common/SiteTextEncoding.h"
#include "db/Database.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SecretStore.h"
#include "shell/SignIn.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trelvanto;

namespace {

// Builds only the settings side; `site` is never opened in these tests, so the form's show and
// close are exercised without a database.
class RememberedPasswordTest : public ::testing::Test {
protected:
    // The order matters: TProperties takes the LocalSettings and SignIn takes the TProperties by
    // reference, so each must exist before the next is made.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        iniPath = folder.filePath(QStringLiteral("Ayarlar.ini"));
        local = std::make_unique<shell::LocalSettings>(iniPath);
        properties = std::make_unique<shell::TProperties>(*local);
        signIn = std::make_unique<shell::SignIn>(*properties, user, site);
    }

    // A new SignInForm for every call, so show() after close() reads only what close() persisted,
    // as on a restart; terminal 3 and code 120.01.001 are the installation's values.
    shell::SignInForm form(shell::SecretStore& store, int mode = shell::kCustomerSignIn) {
        shell::InstallationValues values;
        values.girisModu = mode;
        values.terminalNo = 3;
        values.kullaniciKodu = QStringLiteral("120.01.001");
        return shell::SignInForm(*signIn, *properties, user, flags, store, values);
    }

    // Returns an empty array while the file does not exist yet, so the "not contained" checks also
    // hold before anything was written.
    QByteArray iniText() {
        QFile file(iniPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString iniPath;
    std::unique_ptr<shell::LocalSettings> local;
    std::unique_ptr<shell::TProperties> properties;
    std::unique_ptr<db::Database> site;
    shell::TProgramUser user;
    shell::SessionFlags flags;
    std::unique_ptr<shell::SignIn> signIn;
};

TEST_F(RememberedPasswordTest, RoundTripThroughTheStoreAndNothingInTheSettingsFile) {
    shell::MemorySecretStore store;
    const QString secret = QStringLiteral("Çok*gizli-2");
    local->setBayiKodu(QStringLiteral("120.01.005"));

    // The two flags are the Local box and the remember box, as the state read back by show() below
    // confirms; a MemorySecretStore lets close() succeed.
    ASSERT_TRUE(form(store).close(QStringLiteral("120.01.005"), secret, true, true));
    EXPECT_EQ(store.secrets.value(shell::rememberedPasswordKey(QStringLiteral("120.01.005"))),
              secret);
    const QByteArray ini = iniText();
    // Neither the plain password nor its site-text encoding may appear anywhere in the file.
    EXPECT_FALSE(ini.contains(secret.toUtf8()));
    EXPECT_FALSE(ini.contains(encodeSiteText(secret).toUtf8()));
    EXPECT_TRUE(QSettings(iniPath, QSettings::IniFormat)
                    .value(QStringLiteral("Giris/Pass"))
                    .toString()
                    .isEmpty());

    // The next start shows the code, both boxes and the password.
    shell::SignInFormState next = form(store).show();
    EXPECT_EQ(next.kullaniciKodu, QStringLiteral("120.01.005"));
    EXPECT_TRUE(next.sifreHatirla);
    EXPECT_TRUE(next.local);
    EXPECT_EQ(next.kullaniciSifre, secret);
    EXPECT_EQ(next.terminalLabel, QStringLiteral("Terminal : 3"));
    EXPECT_TRUE(next.versionLabel.startsWith(QStringLiteral("Versiyon: ")));

    // With the box off the password is forgotten.
    ASSERT_TRUE(form(store).close(QStringLiteral("120.01.005"), secret, false, false));
    // Unticking the box removes the entry from the store, not just the tick.
    EXPECT_TRUE(store.secrets.isEmpty());
    next = form(store).show();
    EXPECT_FALSE(next.sifreHatirla);
    EXPECT_FALSE(next.local);
    EXPECT_TRUE(next.kullaniciSifre.isEmpty());
}

TEST_F(RememberedPasswordTest, WithoutAKeychainTheBoxIsKeptButNotThePassword) {
    shell::NoSecretStore store;
    local->setBayiKodu(QStringLiteral("120.01.005"));
    // close() returns false because the store cannot keep the password, but the remember box is
    // still persisted, as the next show() proves.
    EXPECT_FALSE(
        form(store).close(QStringLiteral("120.01.005"), QStringLiteral("x1"), false, true));
    const shell::SignInFormState next = form(store).show();
    EXPECT_TRUE(next.sifreHatirla);
    EXPECT_TRUE(next.kullaniciSifre.isEmpty());
    // The fallback does not put the password into the settings file either.
    EXPECT_FALSE(iniText().contains("x1"));
}

TEST_F(RememberedPasswordTest, TheDefaultUserCodeIsProposedUntilACodeWasSaved) {
    shell::MemorySecretStore store;
    // The secret is seeded under the installation's default code; with PassChk set and no saved
    // code, show() proposes that code and fetches its password.
    store.secrets.insert(shell::rememberedPasswordKey(QStringLiteral("120.01.001")),
                         QStringLiteral("ilk"));
    local->setPassChk(true);
    shell::SignInFormState state = form(store).show();
    EXPECT_EQ(state.kullaniciKodu, QStringLiteral("120.01.001"));
    EXPECT_EQ(state.kullaniciSifre, QStringLiteral("ilk"));
    EXPECT_FALSE(state.localVisible); // customer workstations have no "Local" box
    // show() also copies the installation's terminal number into the user object.
    EXPECT_EQ(user.TerninalNo, 3);

    EXPECT_TRUE(form(store, shell::kRepresentativeSignIn).show().localVisible);
}

} // namespace
