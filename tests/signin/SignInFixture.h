/*
 * Sets up, for each backend, a migrated site with its site functions registered, plus a
 * LocalSettings and TProperties pair over an Ayarlar.ini in a temporary folder. Customer and
 * Representative hold default account values. insertCustomer and insertRepresentative write those
 * values together with fixed side columns, and tests change a field or two to make variants.
 * Accounts are written through the owner connection `db`. clientSite() and the openSite hook from
 * ports() hand out client connections opened the way the product opens them. TearDown closes those
 * client connections and dbSirket before the base fixture's teardown runs.
 */
#pragma once
// A migrated site of the parameter's backend, an Ayarlar.ini in a temporary folder, the settings
// object over it, and helpers that insert the accounts a sign-in test needs.
#include "common/PasswordDigest.h"
#include "common/SiteTextEncoding.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SignIn.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/TestBackends.h"

#include <QTemporaryDir>

namespace trelvanto::signin_test {

// Default account: the code, password and terminal the sign-in tests use unless a case changes
// them.
struct Customer {
    QString code = QStringLiteral("120.01.005");
    QString title = QStringLiteral("Ünlü Oto Yedek Parça");
    // Chooses both the password column (terminal 2 writes sifre2) and the terminal row, so the
    // schema needs a sifre column for each number used.
    int terminal = 2;
    QString password = QStringLiteral("gizli2");
    bool accountActive = true;
    bool terminalActive = true;
    // When false no TB_CARIYETKI row is written, which the procedure answers with no row at all.
    bool withTerminalRow = true;
};

struct Representative {
    QString code = QStringLiteral("ayse");
    QString password = QStringLiteral("plasiyer1");
    int type = 1;
    QString plasiyerKodu = QStringLiteral("P07");
    QString restriction = QStringLiteral("AND PLASIYER_KODU='P07'");
    QString erpUser = QStringLiteral("AYSE.K");
    QString erpPassword = QStringLiteral("Netsis*2024");
    bool active = true;
};

// The password column name is built from the terminal number; an empty password is stored as NULL
// rather than as a digest of the empty string, which is what makes the "no password" answer
// possible.
inline void insertCustomer(db::Database& db, const Customer& c) {
    db.exec(QStringLiteral(
                "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, ADRES1, IL, ILCE, TEL1, "
                "PLASIYER_KODU, KOSUL_KODU, CARI_DURUMU, AYNICARI, IS_KARGOLIMIT, IADEYETKI, "
                "BYEDEK, FYEDEK, SYEDEK, GIRIS_AKTIF, sifre") +
                QString::number(c.terminal) +
                QStringLiteral(") VALUES (:KOD, :ISIM, 'Sanayi Sitesi 4. Blok', 'Konya', "
                               "'Selçuklu', '0332 555 12 12', 'P07', 'K12', 'B', 'GRP5', 1, "
                               "'BAYI', 1, 2.5, 'ek', :AKTIF, :SIFRE)"),
            {{QStringLiteral("KOD"), c.code},
             {QStringLiteral("ISIM"), c.title},
             {QStringLiteral("AKTIF"), c.accountActive},
             {QStringLiteral("SIFRE"),
              c.password.isEmpty() ? QVariant() : QVariant(passwordDigest(c.password))}});
    // The terminal row carries its own AKTIF flag, separate from GIRIS_AKTIF on the account.
    if (c.withTerminalRow) {
        db.exec(QStringLiteral("INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINAL_NO, AKTIF) "
                               "VALUES (:KOD, :TERMINAL, :AKTIF)"),
                {{QStringLiteral("KOD"), c.code},
                 {QStringLiteral("TERMINAL"), c.terminal},
                 {QStringLiteral("AKTIF"), c.terminalActive}});
    }
}

// The login password is stored as a digest (NULL when empty), while the ERP password goes through
// encodeSiteText so the client can decode it; the rights flags and FYEDEK 7.25 are fixed literals.
inline void insertRepresentative(db::Database& db, const Representative& r) {
    db.exec(QStringLiteral(
                "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, PLASIYER_KODU, "
                "KULLANICITIPI, GIRIS_AKTIF, NETSISADI, NETSISFIFRE, PLSKISIT, ISK_ISACTIVE, "
                "ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT, IADEYETKI, "
                "BYEDEK, FYEDEK, SYEDEK) VALUES (:KOD, :SIFRE, :PLS, :TIP, :AKTIF, :NADI, "
                ":NSIFRE, :KISIT, 1, 0, 1, 0, 1, 'PLASIYER', 0, 7.25, 'not')"),
            {{QStringLiteral("KOD"), r.code},
             {QStringLiteral("SIFRE"),
              r.password.isEmpty() ? QVariant() : QVariant(passwordDigest(r.password))},
             {QStringLiteral("PLS"), r.plasiyerKodu},
             {QStringLiteral("TIP"), r.type},
             {QStringLiteral("AKTIF"), r.active},
             {QStringLiteral("NADI"), r.erpUser},
             {QStringLiteral("NSIFRE"), encodeSiteText(r.erpPassword)},
             {QStringLiteral("KISIT"), r.restriction}});
}

class SignInSiteTest : public BackendTest {
protected:
    // Registers the site procedures so calls such as ap_LoginKontrol on these connections run.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    void SetUp() override {
        BackendTest::SetUp();
        // The schema and the site functions must be in place before any test inserts accounts
        // through `db`.
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        ASSERT_TRUE(folder.isValid());
        local =
            std::make_unique<shell::LocalSettings>(folder.filePath(QStringLiteral("Ayarlar.ini")));
        properties = std::make_unique<shell::TProperties>(*local);
    }

    // The client connection and dbSirket are closed first, ahead of the base teardown.
    void TearDown() override {
        dbSirket.reset();
        client_.reset();
        BackendTest::TearDown();
    }

    // Opens the test's own site whatever the settings name, and records what they named.
    shell::SignIn::Ports ports() {
        shell::SignIn::Ports p;
        // Counts every open and keeps the requested settings, so tests can check how often a
        // connection was made and what application name it carried.
        p.openSite = [this](const db::ConnectionSettings& requested) {
            ++opened;
            requestedSettings = requested;
            // As the product connects: on PostgreSQL under the workstations' role.
            auto site = openClientConnection(*db);
            site::registerSiteFunctions(*site);
            return site;
        };
        // Reachability always passes by default; programVersion ends the application name, for
        // example 120.01.005.t2.v3.4.0.17.
        p.portOpen = [](const QString&, int) { return true; };
        p.programVersion = QStringLiteral("3.4.0.17");
        return p;
    }

    // A connection as the product opens it (on PostgreSQL under the workstations' role), for
    // calls the product makes; `db` stays the owner's for the fixtures.
    db::Database& clientSite() {
        // Opened lazily on first use and then reused for the rest of the test.
        if (!client_) {
            client_ = openClientConnection(*db);
            site::registerSiteFunctions(*client_);
        }
        return *client_;
    }

    // Both helpers write through the owner connection, not the client one.
    void addCustomer(const Customer& c) { insertCustomer(*db, c); }
    void addRepresentative(const Representative& r) { insertRepresentative(*db, r); }

    QTemporaryDir folder;
    std::unique_ptr<shell::LocalSettings> local;
    std::unique_ptr<shell::TProperties> properties;
    std::unique_ptr<db::Database> dbSirket;
    int opened = 0;
    db::ConnectionSettings requestedSettings;

private:
    std::unique_ptr<db::Database> client_;
};

} // namespace trelvanto::signin_test
