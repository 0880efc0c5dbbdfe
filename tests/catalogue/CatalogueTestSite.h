#pragma once
// A migrated site with a small catalogue for the search tests, on the parameter's backend.
//
// Products (all lira unless noted; warehouse 1 is the main store):
//   ABC-123.45  "YAĞ FİLTRESİ"     BOSCH   list 100, VAT 20, group 7, new, note, RENK 2,
//               maker code "0 451 103 316", category 1010 / AG1, fits FORD FOCUS, balance 8
//               in warehouse 1 and 0 in 2, a picture, an expired campaign; customer 120.01.001
//               bought it this year and has it in the basket
//   FLT-900     "HAVA FİLTRESİ"    MANN    list 200, VAT 20, group 7, OEM "1444.TK",
//               category 1010, fits FORD FIESTA, no stock, percent campaign 10 running;
//               bought by 120.01.001 last year
//   ŞFT-01      "ŞAFT KAVRAMASI"   SKF     list 50, VAT 10, euro price 2.5, category 2020,
//               fits RENAULT CLIO, information text under its legacy code
//   AB'C        "CONTA"            ELRING  list 10, VAT 20, category 2020
//   BLT-77      "FREN BALATASI"    BOSCH   list 80, VAT 20, group 9 (alone), category 3030,
//               net-price campaign 60 running
//   PAS-1       "YAĞ FİLTRESİ ESKİ" BOSCH  inactive card: never found
// Customers: 120.01.001 with price condition K1 (BOSCH 10+5+3 on rates 1, 2 and 5; every other
// brand 20 on rate 1), kl_carpan 1.5, kl_iskcarpan 0.9; 120.01.002 without condition or
// multipliers. Correction: FILITRE and FLTRE read as FILTRE. Complementary group "Bakım" holds
// ABC-123.45 and AB'C.
#include "common/TurkishText.h"
#include "db/Database.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/TestBackends.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <initializer_list>

namespace trelvanto::catalogue_test {

inline const QString kCustomer = QStringLiteral("120.01.001");

// The codes of the fixture's products.
inline const QString kAbc = QStringLiteral("ABC-123.45");
inline const QString kFlt = QStringLiteral("FLT-900");
inline const QString kSft = QStringLiteral("ŞFT-01");
inline const QString kQuote = QStringLiteral("AB'C");
inline const QString kBlt = QStringLiteral("BLT-77");
inline const QStringList kAll{kQuote, kAbc, kBlt, kFlt, kSft};

// The fourteen search parameters with nothing given, for the customer with a price condition.
inline db::Params emptySearch() {
    db::Params p;
    for (const char* name : {"METIN", "MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA",
                             "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM"}) {
        p.set(QString::fromLatin1(name), QStringLiteral(""));
    }
    p.set(QStringLiteral("CARIKOD"), kCustomer);
    p.set(QStringLiteral("KMP"), false);
    p.set(QStringLiteral("YENI"), false);
    p.set(QStringLiteral("ISPLASIYER"), false);
    return p;
}

// emptySearch() with these values given.
inline db::Params with(std::initializer_list<std::pair<const char*, QVariant>> values) {
    db::Params p = emptySearch();
    for (const auto& [name, value] : values) {
        p.set(QString::fromLatin1(name), value);
    }
    return p;
}
inline const QString kPlainCustomer = QStringLiteral("120.01.002");

struct Card {
    QString code;
    QString name;
    QString brand;
    double listPrice;
    double vat;
    int group;
    QString category;
    QString maker = QString();
    int active = 1;
};

inline void seedSmallCatalogue(db::Database& db) {
    const QDate today = QDate::currentDate();
    const QDate yearStart(today.year(), 1, 1);
    db.execScript(QStringLiteral(
        "INSERT INTO TB_DEPO (DEPO_KODU, DEPO_ADI, STOK_SIRA) VALUES (1, 'Merkez', 1);"
        "INSERT INTO TB_DEPO (DEPO_KODU, DEPO_ADI, STOK_SIRA) VALUES (2, 'Ankara', 2);"
        "INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_ACIKLAMA, DOVIZ_DEGER) VALUES (3, 'EURO', 35.5);"));
    const Card cards[] = {
        {QStringLiteral("ABC-123.45"), QStringLiteral("YAĞ FİLTRESİ"), QStringLiteral("BOSCH"), 100,
         20, 7, QStringLiteral("1010"), QStringLiteral("0 451 103 316")},
        {QStringLiteral("FLT-900"), QStringLiteral("HAVA FİLTRESİ"), QStringLiteral("MANN"), 200,
         20, 7, QStringLiteral("1010"), QStringLiteral("C 2433")},
        {QStringLiteral("ŞFT-01"), QStringLiteral("ŞAFT KAVRAMASI"), QStringLiteral("SKF"), 50, 10,
         0, QStringLiteral("2020")},
        {QStringLiteral("AB'C"), QStringLiteral("CONTA"), QStringLiteral("ELRING"), 10, 20, 0,
         QStringLiteral("2020")},
        {QStringLiteral("BLT-77"), QStringLiteral("FREN BALATASI"), QStringLiteral("BOSCH"), 80, 20,
         9, QStringLiteral("3030")},
        {QStringLiteral("PAS-1"), QStringLiteral("YAĞ FİLTRESİ ESKİ"), QStringLiteral("BOSCH"), 90,
         20, 0, QStringLiteral("1010"), QString(), 0},
    };
    for (const Card& c : cards) {
        db.exec(QStringLiteral(
                    "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, "
                    "MUADILID, KATEGORI_KODU, URETICI_KODU, AKTIF, RAF_KODU) VALUES (:K, :A, :M, "
                    ":F, :V, :G, :C, :U, :AKTIF, :R)"),
                {{QStringLiteral("K"), c.code},
                 {QStringLiteral("A"), c.name},
                 {QStringLiteral("M"), c.brand},
                 {QStringLiteral("F"), c.listPrice},
                 {QStringLiteral("V"), c.vat},
                 {QStringLiteral("G"), c.group},
                 {QStringLiteral("C"), c.category},
                 {QStringLiteral("U"), c.maker.isNull() ? QVariant() : QVariant(c.maker)},
                 {QStringLiteral("AKTIF"), c.active},
                 {QStringLiteral("R"), QString(QStringLiteral("R-") + c.code)}});
    }
    db.execScript(QStringLiteral(
        "UPDATE TB_STOKSABIT SET YENI = 'E', STOK_NOT = 'Montajda dikkat', RENK = 2, "
        "ALTGRUP2_KODU = 'AG1', BR2_PAYDA = 10, PUAN = 5 WHERE STOK_KODU = 'ABC-123.45';"
        "UPDATE TB_STOKSABIT SET DOVIZ_TIPI = 3, DOV_FIAT = 2.5 WHERE STOK_KODU = 'ŞFT-01';"
        "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) "
        "VALUES ('ABC-123.45', 1, 10, 2);"
        "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) "
        "VALUES ('ABC-123.45', 2, 5, 5);"
        "INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES ('FLT-900', '1444.TK');"
        "INSERT INTO TB_STOKARAC (STOK_KODU, ARAC_MARKA, ARAC_MODEL) "
        "VALUES ('ABC-123.45', 'FORD', 'FOCUS');"
        "INSERT INTO TB_STOKARAC (STOK_KODU, ARAC_MARKA, ARAC_MODEL) "
        "VALUES ('FLT-900', 'FORD', 'FIESTA');"
        "INSERT INTO TB_STOKARAC (STOK_KODU, ARAC_MARKA, ARAC_MODEL) "
        "VALUES ('ŞFT-01', 'RENAULT', 'CLIO');"
        "INSERT INTO TB_TEDARIKCISTOK (STOK_KODU, DURUM, ACIKLAMA) "
        "VALUES ('ABC-123.45', 1, 'Fabrikada 40 adet');"
        "INSERT INTO TB_KATEGORI VALUES ('10', 'FİLTRELER', 1);"
        "INSERT INTO TB_KATEGORI VALUES ('1010', 'YAĞ VE HAVA FİLTRELERİ', 2);"
        "INSERT INTO TB_KATEGORI VALUES ('20', 'AKTARMA', 1);"
        "INSERT INTO TB_KATEGORI VALUES ('2020', 'KAVRAMA', 2);"
        "INSERT INTO TB_KATEGORI VALUES ('AG1', 'GRUP 1', 3);"
        "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('FILTRE', 'FILITRE, FLTRE');"
        "INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('Bakım');"
        "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, kl_carpan, kl_iskcarpan, "
        "PLASIYER_KODU) VALUES ('120.01.001', 'Ünlü Oto', 'K1', 1.5, 0.9, 'P01');"
        "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, kl_carpan, kl_iskcarpan) "
        "VALUES ('120.01.002', 'Kara Ticaret', NULL, NULL);"
        "INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ORAN1, ORAN2, ORAN5) "
        "VALUES ('K1', 'BOSCH', 10, 5, 3);"
        "INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ORAN1) VALUES ('K1', '', 20);"
        "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) "
        "VALUES ('120.01.001', 'ABC-123.45', 2);"));
    const QVariant group =
        db.scalar(QStringLiteral("SELECT MAX(tamamlayici_id) FROM tb_tamamlayici_urun"));
    for (const QString& code : {QStringLiteral("ABC-123.45"), QStringLiteral("AB'C")}) {
        db.exec(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
                               "VALUES (:G, :K)"),
                {{QStringLiteral("G"), group}, {QStringLiteral("K"), code}});
    }
    struct Campaign {
        const char* code;
        int type;
        double price;
        double rate;
        QDate from;
        QDate to;
    };
    const Campaign campaigns[] = {
        {"ABC-123.45", 2, 0, 50, today.addDays(-60), today.addDays(-1)},
        {"FLT-900", 2, 0, 10, today.addDays(-5), today.addDays(5)},
        {"BLT-77", 1, 60, 0, today, today},
    };
    for (const Campaign& k : campaigns) {
        db.exec(QStringLiteral("INSERT INTO TB_KAMPANYA (STOK_KODU, KAMPANYA_TIPI, KAMPANYA_FIAT, "
                               "KAMPANYA_ORAN, BASLAMA_TARIHI, BITIS_TARIHI) VALUES (:K, :T, :F, "
                               ":O, :B, :E)"),
                {{QStringLiteral("K"), QString::fromUtf8(k.code)},
                 {QStringLiteral("T"), k.type},
                 {QStringLiteral("F"), k.price},
                 {QStringLiteral("O"), k.rate},
                 {QStringLiteral("B"), k.from},
                 {QStringLiteral("E"), k.to}});
    }
    const auto sale = [&db](const char* code, const QDate& date) {
        db.exec(
            QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, "
                           "STHAR_TARIH, STHAR_GCMIK, STHAR_ACIKLAMA, STHAR_CARIKOD) VALUES "
                           "(:K, 'F00000000000001', '1', 'C', :D, 1, :C, :C)"),
            {{QStringLiteral("K"), QString::fromUtf8(code)},
             {QStringLiteral("D"), date},
             {QStringLiteral("C"), kCustomer}});
    };
    sale("ABC-123.45", today);
    sale("FLT-900", yearStart.addYears(-1).addMonths(5));
    db.exec(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI, SIRA) VALUES "
                           "('ABC-123.45', 'abc.png', :B, 1)"),
            {{QStringLiteral("B"), QByteArray("\x89PNG-bytes", 10)}});
    db.exec(QStringLiteral("INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES (:K, 'Şaft bilgisi')"),
            {{QStringLiteral("K"), text::ToLegacyTurkish(QStringLiteral("ŞFT-01"))}});
}

// Representative P01 signs in as "p01"; without a restriction he acts for every customer.
inline const QString kRepresentative = QStringLiteral("p01");

// Adds his sign-in row unless it is there.
inline void addRepresentative(db::Database& db) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tb_plasiyer WHERE plasiyer_giris_kodu = :G"),
                  {{QStringLiteral("G"), kRepresentative}})
            .toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, "
                               "KULLANICITIPI) VALUES (:G, 'P01', 1)"),
                {{QStringLiteral("G"), kRepresentative}});
}

// Who makes a catalogue search with these parameters: the representative when ISPLASIYER says
// so, else the customer of CARIKOD.
inline ClientIdentity searcherOf(const db::Params& search) {
    if (search.toBool(QStringLiteral("ISPLASIYER")))
        return {ClientIdentity::Representative, kRepresentative};
    return {ClientIdentity::Customer, search.text(QStringLiteral("CARIKOD"))};
}

// A fresh site with the catalogue, its functions and every site procedure.
class CatalogueSiteTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        seedSmallCatalogue(*db);
    }

    // The product's connections (see BackendTest::clientAs): the signed-in customer's (its own
    // accounts), representative P01's and the office's (every customer).
    db::Database& customerSite(const QString& code = kCustomer) {
        return clientAs({ClientIdentity::Customer, code});
    }
    db::Database& representativeSite() { return searchSite(with({{"ISPLASIYER", true}})); }
    db::Database& officeSite() { return clientAs(); }
    // The connection of whoever makes this catalogue search.
    db::Database& searchSite(const db::Params& search) {
        const ClientIdentity who = searcherOf(search);
        if (who.kind == ClientIdentity::Representative)
            addRepresentative(*db);
        return clientAs(who);
    }
};

// The stock codes of a result, in its order.
inline QStringList codesOf(const db::RecordSet& rows) {
    QStringList codes;
    for (int r = 0; r < rows.size(); ++r) {
        codes.append(rows.value(r, QStringLiteral("stok_kodu")).toString());
    }
    return codes;
}

} // namespace trelvanto::catalogue_test
