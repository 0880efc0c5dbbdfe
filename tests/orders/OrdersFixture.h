/*
 * Builds the database state that the office's order tests start from, and gives them small
 * helpers. SetUp migrates the site and registers its functions. It then lays down the ERP cards
 * and the site's own rows, and makes `user` an office user with the ERP fixture's credentials.
 * Tests then describe orders as OrderSpec values, and addOrder writes each one as a header row
 * plus numbered detail rows. The `db` connection does the writing and reading back. The product
 * under test runs on office() or representative() connections, and takes its yes/no answers from
 * `ui`, queued by answer().
 */
#pragma once
// A migrated site with the ERP's cards (erp/ErpFixture.h) and what the office's order work
// reads besides: two customers of the site (120.01.001 with condition code K1, rep P01 and price
// multiplier 1.5; 120.01.002 without conditions, rep P02), the stock cards' purchase prices, a
// shipping place and the reps. Orders are written by addOrder.
#include "erp/ErpFixture.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "site/procedures/SiteProcedures.h"
#include "support/FixedClock.h"
#include "support/ScriptedInteraction.h"

#include <QTemporaryDir>
#include <array>
#include <vector>

namespace trelvanto::orders_test {

// Default customer of OrderSpec, so an order built from `{}` gets this customer's condition code
// K1, rep P01 and multiplier 1.5.
inline const QString kCustomer = QStringLiteral("120.01.001");
inline const QString kPlainCustomer = QStringLiteral("120.01.002");

// One detail row as addOrder writes it. The defaults give one FRN-100 at 100 with 20 % KDV, no
// discounts, warehouse 1.
struct LineSpec {
    QString stok = QStringLiteral("FRN-100");
    double miktar = 1;
    double brut = 100;
    // Written in order to isk1 … isk6. All zero by default.
    std::array<double, 6> isk{};
    double kdv = 20;
    // Stored as netfiyat exactly as given: addOrder never derives it from brut and isk, so a test
    // with discounts must supply a matching net itself.
    double net = 100;
    QString note{};
    int depo = 1;
};

// One order header. Tests fill it with designated initializers, which C++ requires in declaration
// order, so reordering these fields breaks those call sites. The flag strings default to "H", so a
// default order is waiting, unlocked and without accounting approval.
struct OrderSpec {
    QString cari = kCustomer;
    // One default line. An empty vector writes a header with no detail rows.
    std::vector<LineSpec> lines{LineSpec{}};
    QString onaylanmis = QStringLiteral("H");
    QString kilitli = QStringLiteral("H");
    QString muhasebe = QStringLiteral("H");
    QString plasiyermi = QStringLiteral("H");
    QString plasiyer{};
    QString note{};
    int sube = 0;
    int depo = 1;
    bool nakliye = false;
    double nakliyeTutar = 0;
    // Bound to genel_isk1o, genel_isk2o and genel_isk3o in that order.
    std::array<double, 3> genel{};
    QString sevkTipi = QStringLiteral("BVAR");
    QString sevkFirma = QStringLiteral("KARGO");
};

// Members initialize in declaration order: the temporary directory must exist before the settings
// file is placed in it, and the properties need that file, so these three must stay in this order.
struct TestProperties {
    QTemporaryDir dir;
    shell::LocalSettings file{dir.filePath(QStringLiteral("Ayarlar.ini"))};
    shell::TProperties props{file};
};

// Base for the order tests, run once per backend through the parameterized suites that derive from
// it.
class OrdersSiteTest : public BackendTest {
protected:
    // Gives the backend the site's stored procedures, which the product's calls on the office
    // connection expect.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    // The order matters: the base SetUp provides `db`, and migrate creates the tables that the
    // seeding and the script below insert into.
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        erp_test::seedErpCards(*db);
        // Only the first customer has a condition code and a multiplier other than 1. AMR-300's
        // purchase price is 0. The 'ofis' row with user type 2 is the sign-in used by office().
        db->execScript(QStringLiteral(
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, PLASIYER_KODU, IL, ILCE, "
            "YETKILI, CARICARPAN) VALUES ('120.01.001', 'Yıldız Oto', 'K1', 'P01', 'Ankara', "
            "'Yenimahalle', 'Ali Bey', 1.5);"
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, CARICARPAN) VALUES "
            "('120.01.002', 'Kuzey Motor', 'P02', 1);"
            "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, ALIS_FIAT1, RAF_KODU, "
            "BR1_PAYDA) VALUES ('FRN-100', 'Fren Balatası Ön', 'BOSCH', 80, 'A-1', 10), "
            "('YAG-200', 'Yağ Filtresi', 'MANN', 50, 'B-2', 1), "
            "('AMR-300', 'Amortisör Arka', 'SACHS', 0, 'C-3', 1);"
            "INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (0, 1, 'Merkez');"
            "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, PLASIYER_ACIKLAMA, "
            "KULLANICITIPI) VALUES ('p01', 'P01', 'Ahmet', 1), ('p02', 'P02', 'Mehmet', 1), "
            "('ofis', 'OFS', 'Ofis', 2);"));
        // Makes the fixture's user an office user who can reach the ERP with the ERP fixture's
        // password.
        user.KullaniciTipi = shell::kOfficeUser;
        user.KullaniciKodu = QStringLiteral("OFIS1");
        user.TicarisetUser = QStringLiteral("OFIS");
        user.TicarisetPassword = erp_test::kErpPassword;
    }

    // Writes the header, reads its number back through RETURNING, then writes the lines under it.
    // The customer goes into both cari_kodu and kayit_carikodu. brut_toplam and genel_toplam are
    // set to 999 no matter what the lines add up to, so tests can tell stored totals apart from
    // recomputed ones.
    int addOrder(const OrderSpec& o) {
        const int no =
            db->query(
                  QStringLiteral(
                      "INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, plasiyermi, "
                      "plasiyer_kodu, siparis_not, SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU, "
                      "ISNAKLIYE, NAKLIYE_TUTAR, genel_isk1o, genel_isk2o, genel_isk3o, "
                      "onaylanmis, muhasebe_onay, kilitli, brut_toplam, genel_toplam) VALUES (:C, "
                      ":C, :PM, :PK, :NOT, :ST, :SF, :SUBE, :DEPO, :N, :NT, :G1, :G2, :G3, :O, "
                      ":M, :K, 999, 999) RETURNING siparis_no"),
                  {{QStringLiteral("C"), o.cari},
                   {QStringLiteral("PM"), o.plasiyermi},
                   {QStringLiteral("PK"), o.plasiyer},
                   {QStringLiteral("NOT"), o.note},
                   {QStringLiteral("ST"), o.sevkTipi},
                   {QStringLiteral("SF"), o.sevkFirma},
                   {QStringLiteral("SUBE"), o.sube},
                   {QStringLiteral("DEPO"), o.depo},
                   {QStringLiteral("N"), o.nakliye ? 1 : 0},
                   {QStringLiteral("NT"), o.nakliyeTutar},
                   {QStringLiteral("G1"), o.genel[0]},
                   {QStringLiteral("G2"), o.genel[1]},
                   {QStringLiteral("G3"), o.genel[2]},
                   {QStringLiteral("O"), o.onaylanmis},
                   {QStringLiteral("M"), o.muhasebe},
                   {QStringLiteral("K"), o.kilitli}})
                .row(0)
                .toInt(QStringLiteral("siparis_no"));
        // Pre-incremented below, so lines get sira 1, 2, … in the order of `lines`.
        int sira = 0;
        for (const LineSpec& l : o.lines) {
            // Each line repeats the header's customer. `:B` is bound once and fills both
            // liste_fiat and brutfiyat.
            db->exec(QStringLiteral(
                         "INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, "
                         "miktar, liste_fiat, brutfiyat, isk1, isk2, isk3, isk4, isk5, isk6, "
                         "netfiyat, kdv_orani, DEPO_KODU, sp_not) VALUES (:NO, :SIRA, :C, :S, "
                         ":M, :B, :B, :I1, :I2, :I3, :I4, :I5, :I6, :NET, :KDV, :DEPO, :NOT)"),
                     {{QStringLiteral("NO"), no},
                      {QStringLiteral("SIRA"), ++sira},
                      {QStringLiteral("C"), o.cari},
                      {QStringLiteral("S"), l.stok},
                      {QStringLiteral("M"), l.miktar},
                      {QStringLiteral("B"), l.brut},
                      {QStringLiteral("I1"), l.isk[0]},
                      {QStringLiteral("I2"), l.isk[1]},
                      {QStringLiteral("I3"), l.isk[2]},
                      {QStringLiteral("I4"), l.isk[3]},
                      {QStringLiteral("I5"), l.isk[4]},
                      {QStringLiteral("I6"), l.isk[5]},
                      {QStringLiteral("NET"), l.net},
                      {QStringLiteral("KDV"), l.kdv},
                      {QStringLiteral("DEPO"), l.depo},
                      {QStringLiteral("NOT"), l.note}});
        }
        return no;
    }

    // The office's workstation, signed in as the fixture's office user (sign-in code "ofis"):
    // the product's calls of the office's suites run on it. On PostgreSQL it is a connection
    // under the workstations' role; `db` stays the owner's, for the fixtures and read-backs.
    db::Database& office() { return clientAs({ClientIdentity::Office, QStringLiteral("ofis")}); }
    // A representative's workstation, by his sign-in code (tb_plasiyer.plasiyer_giris_kodu).
    db::Database& representative(const QString& signInCode) {
        return clientAs({ClientIdentity::Representative, signInCode});
    }

    // The answers to the next questions, in order (earlier unused answers are dropped).
    void answer(std::initializer_list<bool> answers) {
        // Clearing first means answers left over from an earlier step cannot be consumed by a
        // later question.
        ui.answers.clear();
        for (bool a : answers)
            ui.answers.enqueue(a);
    }

    // `column` is spliced into the statement text rather than bound, so callers pass a column
    // name. An unknown order number yields whatever scalar() returns for no row.
    QVariant orderValue(int no, const QString& column) {
        return db->scalar(QStringLiteral("SELECT ") + column +
                              QStringLiteral(" FROM tb_siparis WHERE siparis_no = :NO"),
                          {{QStringLiteral("NO"), no}});
    }
    // Returns the first column of the first row as a number, e.g. a COUNT(*).
    qlonglong count(const QString& sql, const db::Params& params = {}) {
        return db->scalar(sql, params).toLongLong();
    }

    // Declared before `props` so the reference binds to an already constructed object.
    TestProperties settings;
    shell::TProperties& props = settings.props;
    shell::TProgramUser user;
    ScriptedInteraction ui;
    // A fixed clock keeps time-dependent values the same from run to run.
    FixedClock clock{QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
};

} // namespace trelvanto::orders_test
