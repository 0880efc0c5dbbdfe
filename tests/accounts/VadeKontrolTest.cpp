// The overdue-debt warning: ap_VadeKontrolSistemi's amount against the settings' limit, at,
// below and above it; the warning only informs and never stops the caller.
#include "accounts/VadeKontrol.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/ScriptedInteraction.h"
#include "support/TestBackends.h"

#include <QTemporaryDir>

namespace trelvanto::accounts {
namespace {

// Runs once per backend in testBackends(), with the site's schema, functions and procedures in
// place on each one.
class VadeKontrolTest : public BackendTest {
protected:
    // Supplies the site procedures, so ap_VadeKontrolSistemi can be called on this test's
    // databases.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        ASSERT_TRUE(folder.isValid());
        // The settings file sits in a temporary folder, so no test writes to real settings.
        local =
            std::make_unique<shell::LocalSettings>(folder.filePath(QStringLiteral("Ayarlar.ini")));
        properties = std::make_unique<shell::TProperties>(*local);
        // The defaults for every test: warnings on, a debt counts once 30 days past due, and the
        // message suffix starts with a space so it can be appended straight after "Dir.".
        properties->Vade_UyariSistemi = true;
        properties->Vade_GecmisGun = 30;
        properties->Vade_Mesaj = QStringLiteral(" Lütfen ödemenizi yapınız.");
        user.CariKodu = QStringLiteral("120.01.001");

        db->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES "
                                "('120.01.001', 'Yıldız Oto'), ('120.01.002', 'Kuzey Motor')"));
        // The movements are dated from the real current date rather than a fixed clock, so the
        // overdue days stay the same whenever the test runs.
        const QDate today = QDate::currentDate();
        // 1500 due 70 days ago is overdue; 400 due in 25 days is not.
        movement(QStringLiteral("120.01.001"), today.addDays(-100), today.addDays(-70), 1500);
        movement(QStringLiteral("120.01.001"), today.addDays(-5), today.addDays(25), 400);
        // The large amount of the second customer checks the grouping of thousands in the warning
        // text.
        movement(QStringLiteral("120.01.002"), today.addDays(-200), today.addDays(-170),
                 1234567.89);
    }

    // Writes one debit movement with a credit of 0, so the amount counts in full toward the
    // customer's debt.
    void movement(const QString& customer, const QDate& date, const QDate& due, double debit) {
        db->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK) "
                                "VALUES (:CARI, :TARIH, :VADE, :BORC, 0)"),
                 {{QStringLiteral("CARI"), customer},
                  {QStringLiteral("TARIH"), date},
                  {QStringLiteral("VADE"), due},
                  {QStringLiteral("BORC"), debit}});
    }

    // The workstation of the signed-in customer `cari`.
    db::Database& customerSite(const QString& cari) {
        return clientAs({ClientIdentity::Customer, cari});
    }
    // Asks as the current user's customer workstation, with the properties and user as they stand
    // at the time of the call.
    bool check() { return VadeKontrol(customerSite(user.CariKodu), *properties, user, ui); }

    QTemporaryDir folder;
    std::unique_ptr<shell::LocalSettings> local;
    std::unique_ptr<shell::TProperties> properties;
    shell::TProgramUser user;
    ScriptedInteraction ui;
};

// With 30 days, 120.01.001 owes only the 1500 that is 70 days past due, since the 400 is not due
// yet. With 80 days nothing qualifies. An unknown account still gets one row, with 0.
TEST_P(VadeKontrolTest, TheProcedureGivesTheOverdueAmount) {
    const auto s1 = [&](const QString& customer, int days) {
        const db::ProcResult result = customerSite(customer).call(
            QStringLiteral("ap_VadeKontrolSistemi"),
            {{QStringLiteral("CARIKOD"), customer}, {QStringLiteral("VADE"), days}});
        EXPECT_EQ(result.rows.size(), 1);
        return result.rows.value(0, QStringLiteral("S1")).toDouble();
    };
    EXPECT_NEAR(s1(QStringLiteral("120.01.001"), 30), 1500, 1e-6);
    EXPECT_NEAR(s1(QStringLiteral("120.01.001"), 80), 0, 1e-6);
    EXPECT_NEAR(s1(QStringLiteral("120.01.002"), 30), 1234567.89, 1e-6);
    EXPECT_NEAR(s1(QStringLiteral("999"), 30), 0, 1e-6);
}

// A customer's workstation asking for another account's overdue debt gets none: the site shows
// it its own movements only (SQLite has no row security).
TEST_P(VadeKontrolTest, ACustomerCannotReadAnotherAccountsOverdueDebt) {
    // On PostgreSQL the customer workstation's role sees only its own rows, so the other account's
    // debt sums to 0.
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles: its file is its boundary";
    const db::ProcResult result =
        customerSite(QStringLiteral("120.01.001"))
            .call(QStringLiteral("ap_VadeKontrolSistemi"),
                  {{QStringLiteral("CARIKOD"), QStringLiteral("120.01.002")},
                   {QStringLiteral("VADE"), 30}});
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_NEAR(result.rows.value(0, QStringLiteral("S1")).toDouble(), 0, 1e-6);
}

TEST_P(VadeKontrolTest, WarnsOnlyAboveTheLimit) {
    struct Case {
        double limit;
        bool warns;
    };
    // The warning appears only when the overdue amount is strictly above the limit: 1500 against
    // 1500 stays silent and 1499.99 warns. Messages are cleared on each pass so that each limit is
    // checked alone.
    for (const Case& c :
         std::vector<Case>{{1500, false}, {1499.99, true}, {0, true}, {2000, false}}) {
        SCOPED_TRACE(c.limit);
        ui.messages.clear();
        properties->Vade_AltLimit = c.limit;
        EXPECT_EQ(check(), c.warns);
        if (c.warns) {
            EXPECT_EQ(
                ui.messages,
                QList<ScriptedInteraction::Message>(
                    {{MessageKind::Caution,
                      QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.500,00 TL Dir. "
                                     "Lütfen ödemenizi yapınız.")}}));
        } else {
            EXPECT_TRUE(ui.messages.isEmpty());
        }
    }
}

// Turning the system off silences it even above the limit. Counting from 80 days leaves nothing
// overdue.
TEST_P(VadeKontrolTest, TheSettingsDecideWhetherAndWhatCounts) {
    properties->Vade_AltLimit = 100;
    properties->Vade_UyariSistemi = false;
    EXPECT_FALSE(check());
    properties->Vade_UyariSistemi = true;
    properties->Vade_GecmisGun = 80; // the 1500 is only 70 days past due
    EXPECT_FALSE(check());
    EXPECT_TRUE(ui.messages.isEmpty());

    user.CariKodu = QStringLiteral("120.01.002");
    // With an empty suffix the text ends at "Dir." with no trailing space.
    properties->Vade_Mesaj.clear();
    EXPECT_TRUE(check());
    EXPECT_EQ(ui.lastMessage(), "Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.234.567,89 TL Dir.");
}

TEST_P(VadeKontrolTest, ADatabaseErrorLetsTheCallerGoOn) {
    // A second connection opened from the customer site's settings alone. With the limit at 0 the
    // 1500 would otherwise warn, so the false result and the empty message list show the failure
    // passes silently.
    auto withoutProcedures = db::Database::open(customerSite(user.CariKodu).settings());
    properties->Vade_AltLimit = 0;
    EXPECT_FALSE(VadeKontrol(*withoutProcedures, *properties, user, ui));
    EXPECT_TRUE(ui.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, VadeKontrolTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::accounts
