#pragma once
// A migrated site of the parameter's backend with the ERP's cards: the ERP user OFIS
// ("Erp.2026"), two customers, three stock cards with balances in warehouse 1, and the
// condition switches of branches 0 and 1. Also a caller's flow as the transfer runs it, to see
// which message a failing ERP call ends in.
#include "common/PasswordDigest.h"
#include "db/Database.h"
#include "erp/ErpHelpers.h"
#include "erp/ErpSession.h"
#include "erp/PrintedDocument.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "support/FailingErp.h"
#include "support/ScriptedInteraction.h"
#include "support/TestBackends.h"

#include <vector>

namespace trelvanto::erp_test {

using namespace trelvanto::erp;

inline const QString kErpPassword = QStringLiteral("Erp.2026");

// Keeps what the print object hands over.
class RecordingOutput : public DocumentOutput {
public:
    void output(const PrintedDocument& document) override { printed.push_back(document); }
    std::vector<PrintedDocument> printed;
};

// Puts the ERP's cards into a site database.
inline void seedErpCards(db::Database& db) {
    db.exec(QStringLiteral("INSERT INTO TBLKULLANICI (KULLANICI_ADI, SIFRE, AKTIF) VALUES "
                           "('OFIS', :SIFRE, 1), ('ESKI', :SIFRE, 0)"),
            {{QStringLiteral("SIFRE"), passwordDigest(kErpPassword)}});
    db.exec(QStringLiteral(
        "INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_ADRES, CARI_IL, CARI_ILCE, "
        "PLASIYER_KODU, VADE_GUNU) VALUES "
        "('120.01.001', 'Yıldız Oto Yedek Parça', 'Sanayi Sitesi 4. Blok No 12', 'Ankara', "
        "'Yenimahalle', 'P01', 45), "
        "('120.01.002', 'Kuzey Motor', 'Organize Sanayi 7. Cadde', 'Bursa', 'Nilüfer', 'P02', 0)"));
    db.exec(QStringLiteral(
        "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, SATIS_FIAT1, KDV_ORANI, SAT_DOV_TIP) VALUES "
        "('FRN-100', 'Fren Balatası Ön', 250, 20, 0), "
        "('YAG-200', 'Yağ Filtresi', 80, 20, 0), "
        "('AMR-300', 'Amortisör Arka', 40, 10, 3)"));
    db.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, "
                           "TOP_CIKIS_MIK) VALUES ('FRN-100', 1, 100, 10), ('YAG-200', 1, 50, 0)"));
    db.exec(QStringLiteral(
        "INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, 'E'), (1, 'H'), (2, NULL)"));
}

inline CompanyLogin officeLogin(int branch = 0) {
    CompanyLogin login;
    login.erpUser = QStringLiteral("OFIS");
    login.erpPassword = kErpPassword;
    login.branch = branch;
    return login;
}

class ErpSiteTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        seedErpCards(*db);
    }

    qlonglong count(const QString& sql, const db::Params& params = {}) {
        return db->scalar(sql, params).toLongLong();
    }
};

// The header and line values of one customer order, set in the order the transfer sets them.
struct OrderLine {
    QString stockCode;
    double quantity;
    double grossPrice;
    std::array<double, 6> discounts;
    QString note;
};

inline void fillOrder(Document& document, const QString& number, const QString& customer,
                      const std::vector<OrderLine>& lines) {
    document.setPricesFromStockCard(false);
    Header& header = document.header();
    header.set(HeaderField::BelgeNo, number);
    header.set(HeaderField::CariKod, customer);
    const QDate date(2026, 3, 2);
    header.set(HeaderField::Tarih, date);
    header.set(HeaderField::TeslimTarihi, date);
    header.set(HeaderField::FiyatTarihi, date);
    header.set(HeaderField::KayitTarihi, date);
    header.set(HeaderField::DuzeltmeTarihi, date);
    header.set(HeaderField::KdvDahil, false);
    document.setWithoutConditions(true);
    header.set(HeaderField::PlasiyerKodu, QStringLiteral("P01"));
    header.set(HeaderField::Aciklama, QStringLiteral("4711"));
    header.set(HeaderField::Acik3, QStringLiteral("BVAR"));
    header.set(HeaderField::Acik4, QStringLiteral("KARGO"));
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        const OrderLine& source = lines[static_cast<std::size_t>(k)];
        Line& created = document.addLine(source.stockCode);
        created.set(LineField::Miktar, source.quantity);
        Line& line = document.line(k);
        line.set(LineField::DepoKodu, 1);
        line.set(LineField::KdvOrani, 20);
        for (int d = 1; d <= 6; ++d) {
            line.set(iskField(d), source.discounts[static_cast<std::size_t>(d - 1)]);
        }
        line.set(LineField::BrutFiyat, source.grossPrice);
        line.set(LineField::Aciklama, source.note);
    }
}

} // namespace trelvanto::erp_test
