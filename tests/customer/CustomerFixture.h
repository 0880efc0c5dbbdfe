#pragma once
// A migrated site of the parameter's backend with the site's functions and procedures, the
// settings object over an Ayarlar.ini in a temporary folder, a signed-in user, and helpers that
// insert customers, representatives and on-line sessions.
//
// Codes of customers that go on line carry a token unique to the test (token()): on PostgreSQL
// every test program shares the server's session list, and a session of another test (or one
// still closing from the previous test) must never pass for one of ours.
#include "common/PasswordDigest.h"
#include "db/Database.h"
#include "presence/PresenceStore.h"
#include "shell/ConnectionFactory.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/TestBackends.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace trelvanto::customer_test {

struct Customer {
    Customer(QString c, QString t = QStringLiteral("OTO YEDEK"), QString p = QStringLiteral("P01"),
             QString group = QStringLiteral(""), QString state = QStringLiteral("A"))
        : code(std::move(c)), title(std::move(t)), plasiyer(std::move(p)),
          ayniCari(std::move(group)), durumu(std::move(state)) {}

    QString code;
    QString title;
    QString plasiyer;
    QString ayniCari;
    QString durumu;
};

// Waits up to `ms` for `done` to hold; true when it did.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// One workstation holding a session on the site under "<code>.t<terminal>.v<version>": a real
// connection with that application name under the workstations' role on PostgreSQL, a presence
// record written by the presence service's own store on SQLite. close() ends it and waits until
// the server has let go.
class OnlineSession {
public:
    OnlineSession(db::Database& site, const QString& code, int terminal,
                  const QString& version = QStringLiteral("3.4.0.17"),
                  const QDateTime& startedAt = QDateTime::currentDateTime())
        : site_(site) {
        name_ = shell::applicationName(code, terminal, version);
        if (site.backend() == db::Backend::PostgreSQL) {
            db::ConnectionSettings settings = site.settings();
            if (!testClientRole().isEmpty())
                settings.user = testClientRole();
            settings.applicationName = name_;
            connection_ = db::Database::open(settings);
        } else {
            store_ = std::make_unique<presence::PresenceStore>(site.settings());
            id_ = store_->open({code, terminal, version, name_, {}}, QStringLiteral("10.1.2.3"),
                               startedAt);
        }
    }
    ~OnlineSession() { close(); }
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // A keep-alive now (SQLite; a PostgreSQL session needs none).
    void touch() {
        if (store_)
            store_->touch(id_, QDateTime::currentDateTime());
    }

    void close() {
        if (store_) {
            store_->close(id_);
            store_.reset();
        }
        if (connection_) {
            connection_.reset();
            // The server ends the backend after the client has gone; wait for it.
            EXPECT_TRUE(waitFor([this] {
                return site_
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                  "application_name = :N"),
                                   {{QStringLiteral("N"), name_}})
                           .toInt() == 0;
            })) << name_.toStdString();
        }
    }

private:
    db::Database& site_;
    QString name_;
    std::unique_ptr<db::Database> connection_;
    std::unique_ptr<presence::PresenceStore> store_;
    qint64 id_ = 0;
};

class CustomerSiteTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        ASSERT_TRUE(folder.isValid());
        local =
            std::make_unique<shell::LocalSettings>(folder.filePath(QStringLiteral("Ayarlar.ini")));
        properties = std::make_unique<shell::TProperties>(*local);
        token_ = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    }

    void TearDown() override {
        dbSirket.reset();
        BackendTest::TearDown();
    }

    // `base` made unique to this test.
    QString token(const QString& base) const { return base + u'-' + token_; }

    void addCustomer(const Customer& c) {
        db->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, ADRES1, IL, ILCE, "
                                "TEL1, PLASIYER_KODU, KOSUL_KODU, CARI_DURUMU, AYNICARI) VALUES "
                                "(:KOD, :ISIM, 'Sanayi Sitesi 4. Blok', 'Konya', 'Selçuklu', "
                                "'0332 555 12 12', :PLS, 'K12', :DURUM, :GRUP)"),
                 {{QStringLiteral("KOD"), c.code},
                  {QStringLiteral("ISIM"), c.title},
                  {QStringLiteral("PLS"), c.plasiyer},
                  {QStringLiteral("DURUM"), c.durumu},
                  {QStringLiteral("GRUP"), c.ayniCari.isNull() ? QStringLiteral("") : c.ayniCari}});
    }

    void addRepresentative(const QString& girisKodu, const QString& plasiyerKodu,
                           const QString& password = QStringLiteral("plasiyer1")) {
        db->exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, "
                                "PLASIYER_KODU, KULLANICITIPI) VALUES (:KOD, :SIFRE, :PLS, 1)"),
                 {{QStringLiteral("KOD"), girisKodu},
                  {QStringLiteral("SIFRE"), passwordDigest(password)},
                  {QStringLiteral("PLS"), plasiyerKodu}});
    }

    // The sign-in row of representative `code` (no stored restriction: he may act for every
    // customer), unless it is there.
    void addSignInRow(const QString& code, const QString& plasiyerKodu) {
        if (db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_plasiyer WHERE "
                                      "plasiyer_giris_kodu = :KOD"),
                       {{QStringLiteral("KOD"), code}})
                .toInt() == 0)
            addRepresentative(code, plasiyerKodu);
    }

    void addBasketLine(const QString& cariKodu, const QString& stokKodu) {
        db->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES "
                                "(:C, :S, 1)"),
                 {{QStringLiteral("C"), cariKodu}, {QStringLiteral("S"), stokKodu}});
    }

    // The signed-in representative `code` whose customers are restricted by `restrictions` (the
    // lines the program appends; his sign-in row keeps none).
    void signInRepresentative(const QString& code, const QString& plasiyerKodu,
                              const QStringList& restrictions) {
        addSignInRow(code, plasiyerKodu);
        user.KullaniciTipi = shell::kRepresentativeUser;
        user.KullaniciKodu = code;
        user.PlasiyerKodu = code;
        user.Plasiyermi = QStringLiteral("E");
        user.CariPlasiyerKodu = plasiyerKodu;
        user.TerninalNo = 1;
        user.PlasiyerCariKisit = restrictions;
    }

    // Whom the signed-in user's connections act for: a customer his sign-in account (and with
    // it his group), a representative or an office user their sign-in code.
    ClientIdentity signedIn() const {
        if (!user.isRepresentative())
            return {ClientIdentity::Customer, user.KullaniciKodu};
        return {user.KullaniciTipi == shell::kOfficeUser ? ClientIdentity::Office
                                                         : ClientIdentity::Representative,
                user.KullaniciKodu};
    }
    // The product's connection of the signed-in user (see BackendTest::clientAs).
    db::Database& userSite() { return clientAs(signedIn()); }
    // The data module's own site connection (dbSirket) for the signed-in user, opened afresh.
    void connectDataModule() {
        dbSirket = openClientConnection(*db);
        site::registerSiteFunctions(*dbSirket);
        attachClientAs(*db, *dbSirket, signedIn());
    }

    // The column `field` of every row, in order.
    static QStringList column(const db::RecordSet& rows, const QString& field) {
        QStringList values;
        for (const db::Row& row : rows)
            values.append(row.text(field));
        return values;
    }

    QTemporaryDir folder;
    std::unique_ptr<shell::LocalSettings> local;
    std::unique_ptr<shell::TProperties> properties;
    shell::TProgramUser user;
    std::unique_ptr<db::Database> dbSirket;

private:
    QString token_;
};

} // namespace trelvanto::customer_test
