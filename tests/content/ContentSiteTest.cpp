// The site's part of the version check and of the error explanation, on every backend.
#include "content/ErrorExplanation.h"
#include "content/VersionCheck.h"
#include "site/SiteSchema.h"
#include "support/TestBackends.h"

namespace trelvanto::content_test {
namespace {

using namespace trelvanto::content;

class ContentSiteTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
    }

    int order(const char* state) {
        return db
            ->query(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, onaylanmis, HATAACK) "
                                   "VALUES ('120.01.001', :O, 'ERP: stok kartı yok') "
                                   "RETURNING siparis_no"),
                    {{QStringLiteral("O"), QString::fromLatin1(state)}})
            .row(0)
            .toInt(QStringLiteral("siparis_no"));
    }
    QString state(int no) {
        return db
            ->query(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = :N"),
                    {{QStringLiteral("N"), no}})
            .row(0)
            .text(QStringLiteral("onaylanmis"));
    }
};

// Every workstation reads the version the site requires (here the office's).
TEST_P(ContentSiteTest, TheRequiredVersionIsReadAfresh) {
    EXPECT_EQ(readRequiredVersion(clientAs()), QString()); // no settings row
    db->exec(QStringLiteral("INSERT INTO TB_AYARLAR (AYAR_ID) VALUES (1)"));
    EXPECT_EQ(readRequiredVersion(clientAs()), QString()); // NULL
    db->exec(QStringLiteral("UPDATE TB_AYARLAR SET VERSIYON = '1.0.0.2'"));
    EXPECT_EQ(readRequiredVersion(clientAs()), QStringLiteral("1.0.0.2"));
    // Any difference counts: empty, older and newer alike.
    EXPECT_TRUE(versionDiffers(QString(), QStringLiteral("1.0.0.2")));
    EXPECT_TRUE(versionDiffers(QStringLiteral("1.0.0.1"), QStringLiteral("1.0.0.2")));
    EXPECT_FALSE(versionDiffers(QStringLiteral("1.0.0.2"), QStringLiteral("1.0.0.2")));
}

// The office's order list retries a failed transfer.
TEST_P(ContentSiteTest, TekrarDeneReturnsAFailedOrderToWaiting) {
    const int failed = order("X");
    const int approved = order("E");
    const db::RecordSet rows = db->query(
        QStringLiteral("SELECT siparis_no AS SIPARIS_NO, onaylanmis AS ONAYLANMIS, HATAACK FROM "
                       "tb_siparis ORDER BY siparis_no"));
    EXPECT_TRUE(canExplain(rows.row(0)));
    EXPECT_FALSE(canExplain(rows.row(1)));
    EXPECT_TRUE(TekrarDene(clientAs(), failed));
    EXPECT_EQ(state(failed), QStringLiteral("H"));
    // Only a failed order goes back: a second retry and another state change nothing.
    EXPECT_FALSE(TekrarDene(clientAs(), failed));
    EXPECT_FALSE(TekrarDene(clientAs(), approved));
    EXPECT_EQ(state(approved), QStringLiteral("E"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ContentSiteTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::content_test
