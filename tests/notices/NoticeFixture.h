/*
 * Provides the notice tests with a database migrated by site::migrate and running the site's
 * stored procedures, seeded with two customer accounts and one representative sign-in. Tests
 * insert rows through the fixture's own db and read them back through siteOf or customerSite,
 * which open client connections under a customer or representative identity, so each audience's
 * result comes from that identity's procedures and filters. Every date comes from dayStart or
 * dayEnd as an offset from today, so a row stays live or expired on whatever day the suite runs.
 */
#pragma once
// A migrated site of the parameter's backend with the site's procedures, customer 120.01.001
// and representative P07 (with his customer 120.01.005) who read the notices, and helpers that
// publish banners, footer pictures, scrolling texts and announcements relative to today.
#include "db/Database.h"
#include "notices/NoticeAudience.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/TestBackends.h"

#include <QDateTime>

namespace trelvanto::notices_test {

class NoticeSiteTest : public BackendTest {
protected:
    // Replaces the base registry so that calls such as ap_PlasiyerBildirim run the site's own
    // procedure bodies instead of the defaults.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }
    // migrate needs the connection that BackendTest::SetUp opens, and the inserts need the
    // migrated tables, so the order is fixed. Account 120.01.005 is assigned to P07 and 120.01.001
    // to P01. The representative row's PLSKISIT holds an SQL fragment (quotes doubled inside the
    // literal) that limits P07 to rows with his own PLASIYER_KODU.
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        db->execScript(QStringLiteral(
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU) VALUES "
            "('120.01.001', 'Yıldız Oto', 'P01'), ('120.01.005', 'Ünlü Oto', 'P07');"
            "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, KULLANICITIPI, "
            "PLSKISIT) VALUES ('P07', 'P07', 1, 'AND PLASIYER_KODU = ''P07''');"));
    }

    // The workstation of whom a notice is for: the customer's account or the representative's
    // sign-in.
    db::Database& siteOf(const notices::NoticeAudience& who) {
        // An audience with an empty cariKod is taken to be a representative and signs in with
        // plaKodu; any other audience signs in as its customer account.
        return who.cariKod.isEmpty() ? clientAs({ClientIdentity::Representative, who.plaKodu})
                                     : clientAs({ClientIdentity::Customer, who.cariKod});
    }
    // The customer's workstation, for what every user sees alike.
    db::Database& customerSite() {
        return clientAs({ClientIdentity::Customer, QStringLiteral("120.01.001")});
    }

    // Midnight at the start of today plus days. dayStart(0) works as an end time that is still
    // live all of today, as the banner test shows.
    static QDateTime dayStart(int days) {
        return QDateTime(QDate::currentDate().addDays(days), {});
    }
    // The last second of the day, so a row ending dayEnd(-1) has expired today and one ending
    // dayEnd(1) is live until tomorrow night.
    static QDateTime dayEnd(int days) {
        return QDateTime(QDate::currentDate().addDays(days), QTime(23, 59, 59));
    }

    // RESIM is "jpeg-" plus sira, so a test can tell which row came back: sira 2 gives "jpeg-2".
    // ISLINK is always 'A', and a search or brand left unset is stored as NULL.
    void banner(const char* konum, int sira, const QDateTime& from, const QDateTime& until,
                const QVariant& search = {}, const QVariant& brand = {}) {
        db->exec(QStringLiteral("INSERT INTO TB_BANNER (KONUM, BASLAMA_ZAMANI, BITIS_ZAMANI, "
                                "SIRA, RESIM, ARAMATEXT, MARKA, ISLINK) VALUES (:K, :F, :U, :S, "
                                ":R, :A, :M, 'A')"),
                 {{QStringLiteral("K"), QString::fromLatin1(konum)},
                  {QStringLiteral("F"), from},
                  {QStringLiteral("U"), until},
                  {QStringLiteral("S"), sira},
                  {QStringLiteral("R"), QByteArray("jpeg-") + QByteArray::number(sira)},
                  {QStringLiteral("A"), search},
                  {QStringLiteral("M"), brand}});
    }
    // Inserts count footers live from three days ago to three days ahead, with SIRA 1..count and
    // ARAMATEXT "F1".."Fcount". For example, footers(3) gives F1, F2, F3.
    void footers(int count) {
        for (int i = 1; i <= count; ++i)
            db->exec(QStringLiteral("INSERT INTO TB_FOOTER (BASLAMA_ZAMANI, BITIS_ZAMANI, SIRA, "
                                    "ARAMATEXT, ISLINK) VALUES (:F, :U, :S, :A, 'A')"),
                     {{QStringLiteral("F"), dayStart(-3)},
                      {QStringLiteral("U"), dayEnd(3)},
                      {QStringLiteral("S"), i},
                      {QStringLiteral("A"), QStringLiteral("F%1").arg(i)}});
    }
    // Each text is live from yesterday to the end of tomorrow. When cariKod is not given it is
    // stored as NULL, which is what the reads treat as a text for every user of that HEDEF.
    void scrolling(const QString& text, int sure, const char* hedef = "T",
                   const QVariant& cariKod = {}) {
        db->exec(QStringLiteral("INSERT INTO TB_YURUYENYAZI (yazi, sure, BASLAMA_ZAMANI, "
                                "BITIS_ZAMANI, HEDEF, CARI_KOD) VALUES (:Y, :S, :F, :U, :H, :C)"),
                 {{QStringLiteral("Y"), text},
                  {QStringLiteral("S"), sure},
                  {QStringLiteral("F"), dayStart(-1)},
                  {QStringLiteral("U"), dayEnd(1)},
                  {QStringLiteral("H"), QString::fromLatin1(hedef)},
                  {QStringLiteral("C"), cariKod}});
    }
    // Returns the new INCKEYNO through RETURNING, so tests compare fetched keys against it. An
    // empty picture is bound as a null QVariant, so text announcements store NULL rather than an
    // empty blob.
    int announcement(const char* tip, const char* yeri, const QString& text,
                     const char* hedef = "T", const QByteArray& picture = {}) {
        return db
            ->query(QStringLiteral("INSERT INTO TB_REKLAM (TIP, YERI, ACIKLAMA, RESIM, "
                                   "BASLAMA_ZAMANI, BITIS_ZAMANI, HEDEF) VALUES (:T, :Y, :A, :R, "
                                   ":F, :U, :H) RETURNING INCKEYNO"),
                    {{QStringLiteral("T"), QString::fromLatin1(tip)},
                     {QStringLiteral("Y"), QString::fromLatin1(yeri)},
                     {QStringLiteral("A"), text},
                     {QStringLiteral("R"), picture.isEmpty() ? QVariant() : QVariant(picture)},
                     {QStringLiteral("F"), dayStart(-1)},
                     {QStringLiteral("U"), dayEnd(1)},
                     {QStringLiteral("H"), QString::fromLatin1(hedef)}})
            .row(0)
            .toInt(QStringLiteral("INCKEYNO"));
    }
};

} // namespace trelvanto::notices_test
