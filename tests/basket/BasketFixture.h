#pragma once
// A migrated site with a few products, customers and users for the basket tests, on the
// parameter's backend.
//
// Products (warehouse 1 is the main store):
//   P-100  "YAĞ FİLTRESİ"   BOSCH  list 100, VAT 20, box 12, pocket-discount limit 10, balance 8
//   P-200  "HAVA FİLTRESİ"  MANN   list 200, VAT 20, minimum 3
//   P-300  "CONTA"          ELRING list 50, VAT 10, warning "Kırılgan ürün"
//   P-000  "NUMUNE"         BOSCH  list 0
//   P-NEG  "İADE BEDELİ"    BOSCH  list -5
//   P-MIN0 "SOMUN"          ELRING list 10, VAT 20, minimum 0, box 0
//   P-NET0 "HEDİYE"         MANN   list 40, VAT 20, net-price campaign 0 running today
// Customers: 120.01.001 "Ünlü Oto" (condition K1: BOSCH 10 off on rate 1, so its BOSCH net price
// is 90; representative P01), 120.01.002 "Kara Ticaret" (no condition, P01), 120.01.003 "Deniz
// Ltd" (P02).
// Users: a customer signed in as 120.01.001 on terminal 3; representative P01 (terminal 1, may
// grant a limited pocket discount, sees special prices, signs in restricted to his own
// customers); representative P02 (signs in without a restriction: every customer).
#include "db/Database.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/ScriptedInteraction.h"
#include "support/TestBackends.h"

#include <QDate>
#include <QTemporaryDir>

namespace trelvanto::basket_test {

inline const QString kCustomer = QStringLiteral("120.01.001");
inline const QString kOther = QStringLiteral("120.01.002");
inline const QString kThird = QStringLiteral("120.01.003");

// A TProperties with the build defaults, its Ayarlar.ini in a temporary folder.
struct TestProperties {
    QTemporaryDir dir;
    shell::LocalSettings file{dir.filePath(QStringLiteral("Ayarlar.ini"))};
    shell::TProperties props{file};
};

inline void seedBasketSite(db::Database& db) {
    db.execScript(QStringLiteral(
        "INSERT INTO TB_DEPO (DEPO_KODU, DEPO_ADI, STOK_SIRA) VALUES (1, 'Merkez', 1);"
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, "
        "BR1_PAYDA, BR2_PAYDA, ISKONTO_KISIT, OLCU_BR1, URETICI_KODU) VALUES "
        "('P-100', 'YAĞ FİLTRESİ', 'BOSCH', 100, 20, 1, 12, 10, 'ADET', 'OE-100');"
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, "
        "BR1_PAYDA, BR2_PAYDA) VALUES ('P-200', 'HAVA FİLTRESİ', 'MANN', 200, 20, 3, 1);"
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, UYARI) "
        "VALUES ('P-300', 'CONTA', 'ELRING', 50, 10, 'Kırılgan ürün');"
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI) "
        "VALUES ('P-000', 'NUMUNE', 'BOSCH', 0, 20);"
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI) "
        "VALUES ('P-NEG', 'İADE BEDELİ', 'BOSCH', -5, 20);"
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, "
        "BR1_PAYDA, BR2_PAYDA) VALUES ('P-MIN0', 'SOMUN', 'ELRING', 10, 20, 0, 0);"
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI) "
        "VALUES ('P-NET0', 'HEDİYE', 'MANN', 40, 20);"
        "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) "
        "VALUES ('P-100', 1, 10, 2);"
        "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, PLASIYER_KODU, IL, ILCE) "
        "VALUES ('120.01.001', 'Ünlü Oto', 'K1', 'P01', 'ANKARA', 'ÇANKAYA');"
        "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU) "
        "VALUES ('120.01.002', 'Kara Ticaret', 'P01');"
        "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU) "
        "VALUES ('120.01.003', 'Deniz Ltd', 'P02');"
        "INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ORAN1) VALUES ('K1', 'BOSCH', 10);"
        "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, PLSKISIT) VALUES "
        "('P01', 'P01', 'AND PLASIYER_KODU=''P01''');"
        "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU) VALUES ('P02', 'P02');"));
    const QDate today =
        db::variantToDate(db.scalar(QStringLiteral("SELECT ") + db.dialect().today()));
    db.exec(QStringLiteral("INSERT INTO TB_KAMPANYA (STOK_KODU, KAMPANYA_TIPI, KAMPANYA_FIAT, "
                           "BASLAMA_TARIHI, BITIS_TARIHI) VALUES ('P-NET0', 1, 0, :B, :E)"),
            {{QStringLiteral("B"), today.addDays(-1)}, {QStringLiteral("E"), today.addDays(1)}});
}

inline shell::TProgramUser customerUser() {
    shell::TProgramUser user;
    user.KullaniciTipi = shell::kCustomerUser;
    user.KullaniciKodu = kCustomer;
    user.CariKodu = kCustomer;
    user.Cariisim = QStringLiteral("Ünlü Oto");
    user.Plasiyermi = QStringLiteral("H");
    user.CariPlasiyerKodu = QStringLiteral("P01");
    user.TerninalNo = 3;
    return user;
}

inline shell::TProgramUser representative(const QString& code = QStringLiteral("P01")) {
    shell::TProgramUser user;
    user.KullaniciTipi = shell::kRepresentativeUser;
    user.KullaniciKodu = code;
    user.PlasiyerKodu = code;
    user.CariPlasiyerKodu = code;
    user.CariKodu = kCustomer;
    user.Cariisim = QStringLiteral("Ünlü Oto");
    user.Plasiyermi = QStringLiteral("E");
    user.TerninalNo = 1;
    user.CepIsk = true;
    user.CepIskKisit = true;
    user.IsOzelFiyat = true;
    user.PlasiyerCariKisit = {QStringLiteral("AND PLASIYER_KODU='") + code + u'\''};
    return user;
}

// Whom the workstation of `user` acts for: a customer for his account, a representative for his
// customers, an office user for every account.
inline ClientIdentity identityOf(const shell::TProgramUser& user) {
    switch (user.KullaniciTipi) {
    case shell::kCustomerUser:
        return {ClientIdentity::Customer, user.CariKodu};
    case shell::kOfficeUser:
        return {ClientIdentity::Office, user.KullaniciKodu};
    default:
        return {ClientIdentity::Representative, user.KullaniciKodu};
    }
}

// One basket line as a test writes it directly.
struct Line {
    QString cari;
    QString stok;
    double miktar;
    QString plasiyermi; // "E" / "H"
    QString plasiyerKodu;
    int terminal;
    int onay = 1;
    double cep = 0;
    double ozel = 0;
};

class BasketSiteTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        seedBasketSite(*db);
    }

    // The product's connection of a workstation signed in as `user`; the fixtures' writes and
    // read-backs stay on `db`.
    db::Database& as(const shell::TProgramUser& user) { return clientAs(identityOf(user)); }
    db::Database& asCustomer(const QString& cari = kCustomer) {
        return clientAs({ClientIdentity::Customer, cari});
    }
    db::Database& asRepresentative(const QString& code = QStringLiteral("P01")) {
        return clientAs({ClientIdentity::Representative, code});
    }

    int addLine(const Line& l) {
        db->exec(
            QStringLiteral(
                "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                "plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay) "
                "VALUES (:C, :S, :M, :PM, :PK, :T, :CEP, :K, '', :OZ, :O)"),
            {{QStringLiteral("C"), l.cari},
             {QStringLiteral("S"), l.stok},
             {QStringLiteral("M"), l.miktar},
             {QStringLiteral("PM"), l.plasiyermi},
             {QStringLiteral("PK"), l.plasiyerKodu.isNull() ? QStringLiteral("") : l.plasiyerKodu},
             {QStringLiteral("T"), l.terminal},
             {QStringLiteral("CEP"), l.cep},
             {QStringLiteral("K"), l.plasiyermi == QLatin1String("E") ? l.plasiyerKodu : l.cari},
             {QStringLiteral("OZ"), l.ozel},
             {QStringLiteral("O"), l.onay}});
        return db
            ->scalar(QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE cari_kodu = :C AND "
                                    "stok_kodu = :S"),
                     {{QStringLiteral("C"), l.cari}, {QStringLiteral("S"), l.stok}})
            .toInt();
    }

    // "stok:miktar" of a customer's lines, by product code.
    QStringList basketOf(const QString& cari) {
        QStringList out;
        const db::RecordSet rows = db->query(
            QStringLiteral("SELECT stok_kodu, miktar FROM tb_sepet WHERE cari_kodu = :C ORDER BY "
                           "stok_kodu"),
            {{QStringLiteral("C"), cari}});
        for (const db::Row row : rows)
            out.append(row.text(QStringLiteral("stok_kodu")) + u':' +
                       QString::number(row.toDouble(QStringLiteral("miktar"))));
        return out;
    }

    TestProperties settings;
    shell::TProperties& props = settings.props;
    ScriptedInteraction interaction;
};

} // namespace trelvanto::basket_test
