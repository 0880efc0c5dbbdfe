// The data module's reconnect (BaglantiKontrol) on PostgreSQL: the new connection takes over the
// signed-in identity with the sign-in's session token, so it sees what the first one saw; a token
// the site no longer knows counts as a lost connection.
#include "shell/DataModule.h"
#include "signin/SignInFixture.h"
#include "support/ScriptedInteraction.h"

namespace trelvanto {
namespace {

using namespace signin_test;

class ReconnectIdentityTest : public SignInSiteTest {
protected:
    void SetUp() override {
        SignInSiteTest::SetUp();
        if (HasFatalFailure())
            return;
        if (GetParam() != db::Backend::PostgreSQL)
            GTEST_SKIP() << "SQLite has no roles: its file is its boundary";
        addCustomer({});
        db->execScript(QStringLiteral(
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('120.09.001', 'Başka Oto');"
            "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120.01.005', 'S1', 1),"
            " ('120.09.001', 'S1', 1), ('120.09.001', 'S2', 1)"));
        user.TerninalNo = Customer{}.terminal;
    }

    static QStringList basketAccounts(db::Database& site) {
        QStringList accounts;
        for (const db::Row& row :
             site.query(QStringLiteral("SELECT cari_kodu FROM tb_sepet ORDER BY cari_kodu")))
            accounts.append(row.text(QStringLiteral("cari_kodu")));
        return accounts;
    }

    int signIn(shell::TDataListeModul& module) {
        return module.signIn().KullaniciGirisTest(Customer{}.code, Customer{}.password,
                                                  shell::kCustomerSignIn, false);
    }

    shell::TProgramUser user;
    ScriptedInteraction ui;
};

TEST_P(ReconnectIdentityTest, AReconnectSeesWhatTheSignedInConnectionSaw) {
    shell::TDataListeModul module(*properties, user, ports());
    ASSERT_EQ(signIn(module), 0);
    const QStringList own{QStringLiteral("120.01.005")};
    EXPECT_EQ(basketAccounts(*module.dbSirket), own);

    ASSERT_TRUE(module.BaglantiKontrol(ui));
    EXPECT_EQ(basketAccounts(*module.dbSirket), own);
    EXPECT_TRUE(ui.messages.isEmpty());

    // The workstation signs in again elsewhere: the old session's token ends, and with it the
    // first program's right to reconnect.
    shell::TProgramUser other;
    other.TerninalNo = user.TerninalNo;
    shell::TDataListeModul second(*properties, other, ports());
    ASSERT_EQ(second.signIn().KullaniciGirisTest(Customer{}.code, Customer{}.password,
                                                 shell::kCustomerSignIn, false),
              0);
    EXPECT_FALSE(module.BaglantiKontrol(ui));
    EXPECT_EQ(module.dbSirket, nullptr);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.at(0).text, shell::connectionLostMessage());
}

INSTANTIATE_TEST_SUITE_P(Backends, ReconnectIdentityTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto
