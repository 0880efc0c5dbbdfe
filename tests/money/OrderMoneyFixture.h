/*
 * Seeds a site and its table-backed ERP in one database, fills baskets in tb_sepet, and drives the
 * site's procedures through a second, client-role connection, so a test can place a basket,
 * optionally give office general discounts, transfer the order and read back what each side
 * charges. Every total is compared as whole kuruş (kurus), so doubles that differ by less than
 * half a kuruş still compare equal. Tests call the add* seeders, then addLine, basket or
 * basketTotals, place, optionally giveGeneralDiscounts, then transfer, and finally the read-backs.
 * The owner connection `db` does the seeding and the reading back; product() is opened on first
 * use and released in TearDown.
 */
#pragma once
// A site where baskets are placed through ap_SiparisKaydetDepo and transferred through the
// order transfer into the table-backed ERP, with what the three totals are read from.
#include "erp/ErpArithmetic.h"
#include "erp/ErpFixture.h"
#include "erp/TableErp.h"
#include "orders/ApprovalList.h"
#include "orders/OrderDetail.h"
#include "orders/OrderTransfer.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "site/procedures/SiteProcedures.h"
#include "support/FixedClock.h"

#include <QTemporaryDir>
#include <cmath>

namespace trelvanto::money_test {

// Kuruş of an amount, so that "to the kuruş" compares integers.
inline qint64 kurus(double amount) {
    // Rounds to the nearest kuruş, e.g. 6929.47 becomes 692947, so amounts within half a kuruş of
    // each other map to the same integer.
    return std::llround(amount * 100.0);
}

// The four totals of an order as one place keeps them, in kuruş.
struct Totals {
    // All four fields are in kuruş; the defaulted == compares every field, and the operator below
    // prints both sides when a comparison fails.
    qint64 gross = 0, discount = 0, vat = 0, total = 0;
    bool operator==(const Totals&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Totals& t) {
    return os << "brüt " << t.gross << " iskonto " << t.discount << " kdv " << t.vat << " genel "
              << t.total;
}

// Every line of the order cascades, as the ERP works it out, to the net price the basket showed
// for it, and the ERP's line keeps that net price.
inline void expectLinesLandOnTheirNetPrices(db::Database& db, int no,
                                            const QHash<QString, double>& shownNet) {
    // The LEFT JOIN keeps an order line that has no ERP transaction, so it is still counted; the
    // ERP row is matched on the order's entegre_no as FISNO, type '6' and the line's sira as
    // STRA_SIPKONT.
    const db::RecordSet lines = db.query(
        QStringLiteral("SELECT d.stok_kodu, d.brutfiyat, d.isk1, d.isk2, d.isk3, d.isk4, d.isk5, "
                       "d.isk6, d.netfiyat, t.STHAR_NF FROM tb_siparisdetay d JOIN tb_siparis o "
                       "ON o.siparis_no = d.siparis_no LEFT JOIN TBLSIPATRA t ON t.FISNO = "
                       "o.entegre_no AND t.STHAR_FTIRSIP = '6' AND t.STRA_SIPKONT = d.sira "
                       "WHERE d.siparis_no = :N ORDER BY d.sira"),
        {{QStringLiteral("N"), no}});
    // shownNet is keyed by stock code, so the line count must equal the number of distinct ticked
    // stock codes; an unticked basket line that became an order line fails here.
    ASSERT_EQ(lines.size(), shownNet.size());
    for (const db::Row line : lines) {
        const QString stok = line.text(QStringLiteral("stok_kodu"));
        SCOPED_TRACE(stok.toStdString());
        // Only the six line rates isk1 to isk6 are read, and the net price that chainPrice builds
        // from them must match the stored netfiyat to within a few ULPs, not just to the kuruş.
        erp::DiscountRates rates{};
        for (int k = 0; k < 6; ++k)
            rates[static_cast<std::size_t>(k)] = line.toDouble(QStringLiteral("isk%1").arg(k + 1));
        const double net = line.toDouble(QStringLiteral("netfiyat"));
        // Against the basket only to the kuruş, because the basket's NETMALIYET may carry more
        // decimals than the order keeps.
        EXPECT_EQ(kurus(net), kurus(shownNet.value(stok)));
        EXPECT_DOUBLE_EQ(erp::chainPrice(line.toDouble(QStringLiteral("brutfiyat")), rates), net);
        EXPECT_DOUBLE_EQ(line.toDouble(QStringLiteral("STHAR_NF")), net);
    }
}

// Only lines with sp_onay 1 count, keyed by stock code, so a later row with the same stock code
// overwrites an earlier one.
inline QHash<QString, double> tickedNetPrices(const db::RecordSet& basketRows) {
    QHash<QString, double> out;
    for (const db::Row row : basketRows)
        if (row.toInt(QStringLiteral("sp_onay")) == 1)
            out.insert(row.text(QStringLiteral("stok_kodu")),
                       row.toDouble(QStringLiteral("NETMALIYET")));
    return out;
}

// With brace initialisation, fields fill in declaration order; the defaults are one unit, a
// customer's own line, no pocket discount, no special price, and ticked.
struct BasketLine {
    QString cari;
    QString stok;
    double miktar = 1;
    // True writes plasiyermi 'E' with representative P01 and kayit_id P01; false writes 'H', an
    // empty representative and the customer as kayit_id.
    bool representative = false;
    double cep = 0;
    double ozel = 0;
    // 0 leaves the line unticked, so basket totals, net prices and the placed order all leave it
    // out.
    int onay = 1;
};

class OrderMoneyTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    // Schema and site functions must exist before seedSite writes rows; the properties then set
    // prices without VAT and automatic series "B", and the user is an office user holding the ERP
    // credentials.
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        seedSite();
        props.KdvDahil = false;
        props.SeriOtomatik = true;
        props.SeriNo = QStringLiteral("B");
        user.KullaniciTipi = shell::kOfficeUser;
        user.KullaniciKodu = QStringLiteral("OFIS1");
        user.TicarisetUser = QStringLiteral("OFIS");
        user.TicarisetPassword = erp_test::kErpPassword;
    }

    // The ERP's cards and users, the main store and the euro; a suite on another site replaces
    // it.
    virtual void seedSite() {
        // Virtual and called from SetUp after migration, so an override seeds into an already
        // migrated schema.
        erp_test::seedErpCards(*db);
        db->exec(QStringLiteral("INSERT INTO TB_DEPO (DEPO_KODU, DEPO_ADI, STOK_SIRA) VALUES "
                                "(1, 'Merkez', 1)"));
        // Currency id 3 is seeded at 38.25, the same divisor addProduct uses for foreign prices.
        db->exec(QStringLiteral("INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_ACIKLAMA, DOVIZ_DEGER) "
                                "VALUES (3, 'EUR', 38.25)"));
    }

    // A customer of the site and of the ERP, with its price condition.
    void addCustomer(const QString& cari, const QString& kosul) {
        // The same code goes to the site's card, with its condition and representative P01, and to
        // the ERP's card, so both sides find the customer.
        db->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, "
                                "PLASIYER_KODU) VALUES (:C, :C, :K, 'P01')"),
                 {{QStringLiteral("C"), cari}, {QStringLiteral("K"), kosul}});
        db->exec(QStringLiteral("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, "
                                "VADE_GUNU) VALUES (:C, :C, 'P01', 30)"),
                 {{QStringLiteral("C"), cari}});
    }

    // One row per condition and brand; a null brand is stored as an empty string, which is the row
    // for every brand.
    void addCondition(const QString& kosul, const QString& marka,
                      const std::array<double, 7>& rates) {
        db::Params params{{QStringLiteral("K"), kosul},
                          {QStringLiteral("M"), marka.isNull() ? QStringLiteral("") : marka}};
        for (int k = 0; k < 7; ++k)
            params.set(QStringLiteral("O%1").arg(k + 1), rates[static_cast<std::size_t>(k)]);
        db->exec(QStringLiteral("INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ORAN1, ORAN2, "
                                "ORAN3, ORAN4, ORAN5, ORAN6, ORAN7) VALUES (:K, :M, :O1, :O2, "
                                ":O3, :O4, :O5, :O6, :O7)"),
                 params);
    }

    // A product card of the site and of the ERP; currency 0 is the lira.
    void addProduct(const QString& stok, const QString& marka, double list, double vat,
                    int minimum = 1, int currency = 0) {
        // For any nonzero currency the foreign price is the list price over the seeded euro value,
        // e.g. 3825 / 38.25 = 100; a lira product gets 0.
        const db::Params params{{QStringLiteral("S"), stok},
                                {QStringLiteral("M"), marka},
                                {QStringLiteral("L"), list},
                                {QStringLiteral("V"), vat},
                                {QStringLiteral("B"), minimum},
                                {QStringLiteral("D"), currency},
                                {QStringLiteral("DF"), currency ? list / 38.25 : 0.0}};
        db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, "
                                "SATIS_FIAT1, KDV_ORANI, BR1_PAYDA, DOVIZ_TIPI, DOV_FIAT) VALUES "
                                "(:S, :S, :M, :L, :V, :B, :D, :DF)"),
                 params);
        // The ERP card receives the list price, VAT and currency type, but not the minimum or the
        // foreign price.
        db->exec(QStringLiteral("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, SATIS_FIAT1, "
                                "KDV_ORANI, SAT_DOV_TIP) VALUES (:S, :S, :L, :V, :D)"),
                 params);
    }

    // A campaign running today: type 1 net price `value`, type 2 `value` percent off.
    void addCampaign(const QString& stok, int type, double value) {
        // The clock is fixed, so a window of 400 days either side always contains today.
        const QDate today = clock.today();
        db->exec(QStringLiteral("INSERT INTO TB_KAMPANYA (STOK_KODU, KAMPANYA_TIPI, "
                                "KAMPANYA_FIAT, KAMPANYA_ORAN, BASLAMA_TARIHI, BITIS_TARIHI) "
                                "VALUES (:S, :T, :F, :O, :B, :E)"),
                 {{QStringLiteral("S"), stok},
                  {QStringLiteral("T"), type},
                  {QStringLiteral("F"), type == 1 ? value : 0.0},
                  {QStringLiteral("O"), type == 2 ? value : 0.0},
                  {QStringLiteral("B"), today.addDays(-400)},
                  {QStringLiteral("E"), today.addDays(400)}});
    }

    // Terminal 1 is the same terminal that basket() and place() ask for, so these lines are the
    // ones they read.
    void addLine(const BasketLine& l) {
        db->exec(QStringLiteral(
                     "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                     "plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay) "
                     "VALUES (:C, :S, :M, :PM, :PK, 1, :CEP, :K, '', :OZ, :O)"),
                 {{QStringLiteral("C"), l.cari},
                  {QStringLiteral("S"), l.stok},
                  {QStringLiteral("M"), l.miktar},
                  {QStringLiteral("PM"), l.representative ? u"E"_qs : u"H"_qs},
                  {QStringLiteral("PK"), l.representative ? u"P01"_qs : u""_qs},
                  {QStringLiteral("CEP"), l.cep},
                  {QStringLiteral("K"), l.representative ? u"P01"_qs : l.cari},
                  {QStringLiteral("OZ"), l.ozel},
                  {QStringLiteral("O"), l.onay}});
    }

    // The basket's totals of its ticked lines as the basket page shows them.
    Totals basketTotals(const QString& cari) {
        // The grand total is worked out here as brut − isk + kdv in doubles before rounding,
        // rather than read from an output.
        const db::ProcResult r = basket(cari);
        const double brut = r.outValue(QStringLiteral("BRUTTUTAR")).toDouble();
        const double isk = r.outValue(QStringLiteral("TOPLAMISK")).toDouble();
        const double kdv = r.outValue(QStringLiteral("KDV")).toDouble();
        return {kurus(brut), kurus(isk), kurus(kdv), kurus(brut - isk + kdv)};
    }
    // The product's connection: on PostgreSQL the workstations' role, with the owner's `db` left
    // to the fixtures and the read-backs.
    db::Database& product() {
        // Opened once per test on first use; site functions are registered again because this is a
        // separate connection from `db`.
        if (!product_) {
            product_ = openClientConnection(*db);
            site::registerSiteFunctions(*product_);
            // Places for representative P01, then transfers and prints as the office: the
            // office's rows are every customer's.
            attachClientAs(*db, *product_, {ClientIdentity::Office, QStringLiteral("P01")});
        }
        return *product_;
    }
    // The client connection, which was opened from *db, is released before the base fixture tears
    // the owner's side down.
    void TearDown() override {
        product_.reset();
        BackendTest::TearDown();
    }

    // TUMU true asks for the whole basket, with the same representative and terminal as place(),
    // so the totals shown are those of what gets placed.
    db::ProcResult basket(const QString& cari) {
        return product().call(QStringLiteral("ap_Sepet"),
                              {{QStringLiteral("CARIKOD"), cari},
                               {QStringLiteral("PLASIYERMI"), u"E"_qs},
                               {QStringLiteral("PLASIYERKODU"), u"P01"_qs},
                               {QStringLiteral("TERMINALNO"), 1},
                               {QStringLiteral("TUMU"), true}});
    }

    // Places the ticked lines of the whole basket as representative P01 would.
    int place(const QString& cari, bool freight = false) {
        // DEPOKODU 1 is the store seedSite inserts; NAKLIYE carries the freight flag through
        // unchanged.
        const db::ProcResult r = product().call(QStringLiteral("ap_SiparisKaydetDepo"),
                                                {{QStringLiteral("CARIKOD"), cari},
                                                 {QStringLiteral("PLASIYERMI"), u"E"_qs},
                                                 {QStringLiteral("PLASIYERKODU"), u"P01"_qs},
                                                 {QStringLiteral("TERMINALNO"), 1},
                                                 {QStringLiteral("TUMU"), true},
                                                 {QStringLiteral("SIPARISNOT"), u""_qs},
                                                 {QStringLiteral("SEVKTIPI"), u"BVAR"_qs},
                                                 {QStringLiteral("SEVKFIRMA"), u"KARGO"_qs},
                                                 {QStringLiteral("GONDERENID"), u"P01"_qs},
                                                 {QStringLiteral("NAKLIYE"), freight},
                                                 {QStringLiteral("SUBEKODU"), u"0"_qs},
                                                 {QStringLiteral("DEPOKODU"), u"1"_qs}});
        // A failed placement such as a basket with no ticked line is expected to come back as 0.
        return r.outValue(QStringLiteral("SIPARISNO")).toInt();
    }

    Totals orderTotals(int no) {
        // row(0) assumes the order exists; pass only numbers returned by place().
        const db::Row o =
            db->query(QStringLiteral("SELECT brut_toplam, iskonto, kdv, genel_toplam FROM "
                                     "tb_siparis WHERE siparis_no = :N"),
                      {{QStringLiteral("N"), no}})
                .row(0);
        return {kurus(o.toDouble(QStringLiteral("brut_toplam"))),
                kurus(o.toDouble(QStringLiteral("iskonto"))),
                kurus(o.toDouble(QStringLiteral("kdv"))),
                kurus(o.toDouble(QStringLiteral("genel_toplam")))};
    }

    // The office gives the waiting order general discounts and edits it: the order detail
    // recomputes its totals as after any line edit.
    void giveGeneralDiscounts(int no, const std::array<double, 3>& rates) {
        // Only the rates are written here; the amounts genel_isk1t to genel_isk3t come from the
        // order detail's recompute below.
        db->exec(QStringLiteral("UPDATE tb_siparis SET genel_isk1o = :G1, genel_isk2o = :G2, "
                                "genel_isk3o = :G3 WHERE siparis_no = :N"),
                 {{QStringLiteral("G1"), rates[0]},
                  {QStringLiteral("G2"), rates[1]},
                  {QStringLiteral("G3"), rates[2]},
                  {QStringLiteral("N"), no}});
        orders::OrderDetail detail(product(), props, user, ui, clock);
        // A fatal assertion here ends only this helper, not the calling test.
        ASSERT_TRUE(detail.open(no));
        detail.afterLineEdit();
    }

    // The order detail's footers (ap_SiparisDetayKalem's tutar, iskonto_yapilmis_tutar and
    // kdv_tutar added up) as the order's totals: gross, discount, VAT and grand total.
    Totals detailFooters(int no) {
        // Sums the doubles first and rounds once, so per-line rounding does not pile up; discount
        // is gross − net and grand total is net + VAT.
        double gross = 0, net = 0, vat = 0;
        for (const db::Row line :
             db->call(QStringLiteral("ap_SiparisDetayKalem"), {{QStringLiteral("siparis_no"), no}})
                 .rows) {
            gross += line.toDouble(QStringLiteral("tutar"));
            net += line.toDouble(QStringLiteral("iskonto_yapilmis_tutar"));
            vat += line.toDouble(QStringLiteral("kdv_tutar"));
        }
        return {kurus(gross), kurus(gross - net), kurus(vat), kurus(net + vat)};
    }

    // The order's line discount in kuruş: its discount less the three general amounts.
    qint64 lineDiscount(int no) {
        // Taking the three general amounts off iskonto leaves the part due to line rates, which
        // must still equal the basket's discount.
        return kurus(db->scalar(QStringLiteral("SELECT iskonto - genel_isk1t - genel_isk2t - "
                                               "genel_isk3t FROM tb_siparis WHERE siparis_no = :N"),
                                {{QStringLiteral("N"), no}})
                         .toDouble());
    }

    // The document keeps the order's general rates and the amounts the order shows for them.
    void expectGeneralAmountsInTheDocument(int no) {
        // An inner join on the type '6' document; row(0) requires the transferred document to
        // exist.
        const db::Row both =
            db->query(QStringLiteral("SELECT o.genel_isk1o, o.genel_isk2o, o.genel_isk3o, "
                                     "o.genel_isk1t, o.genel_isk2t, o.genel_isk3t, m.GEN_ISK1O, "
                                     "m.GEN_ISK2O, m.GEN_ISK3O, m.GEN_ISK1T, m.GEN_ISK2T, "
                                     "m.GEN_ISK3T FROM tb_siparis o JOIN TBLSIPAMAS m ON "
                                     "m.FATIRS_NO = o.entegre_no AND m.FTIRSIP = '6' WHERE "
                                     "o.siparis_no = :N"),
                      {{QStringLiteral("N"), no}})
                .row(0);
        // Rates must match exactly; amounts only to the kuruş.
        for (int k = 1; k <= 3; ++k) {
            EXPECT_DOUBLE_EQ(both.toDouble(QStringLiteral("GEN_ISK%1O").arg(k)),
                             both.toDouble(QStringLiteral("genel_isk%1o").arg(k)));
            EXPECT_EQ(kurus(both.toDouble(QStringLiteral("GEN_ISK%1T").arg(k))),
                      kurus(both.toDouble(QStringLiteral("genel_isk%1t").arg(k))));
        }
    }

    // The transferred order's ERP document, read back from the ERP's tables.
    Totals documentTotals(int no) {
        // Also matched on ACIKLAMA holding the order number as text; anything other than exactly
        // one row records a non-fatal failure and returns zero totals, so the caller's comparison
        // fails as well.
        const db::RecordSet rows =
            db->query(QStringLiteral("SELECT m.BRUTTUTAR, m.SAT_ISKT, m.KDV, m.GENELTOPLAM FROM "
                                     "TBLSIPAMAS m JOIN tb_siparis o ON o.entegre_no = m.FATIRS_NO "
                                     "WHERE o.siparis_no = :N AND m.ACIKLAMA = :A"),
                      {{QStringLiteral("N"), no}, {QStringLiteral("A"), QString::number(no)}});
        if (rows.size() != 1) {
            ADD_FAILURE() << "no single ERP document for order " << no;
            return {};
        }
        const db::Row m = rows.row(0);
        return {kurus(m.toDouble(QStringLiteral("BRUTTUTAR"))),
                kurus(m.toDouble(QStringLiteral("SAT_ISKT"))),
                kurus(m.toDouble(QStringLiteral("KDV"))),
                kurus(m.toDouble(QStringLiteral("GENELTOPLAM")))};
    }

    // "Netsis'e Aktar" of the detail window with a drawn number, or the list's "Netsis'e Aktar
    // ve Yazdır" for this one order.
    bool transfer(int no, bool fromList) {
        // Both the ERP library and the transfer run on product(), so the transfer runs under the
        // client role; printed collects any output.
        erp::TableErpLibrary erp(product(), erp::CompanyConnector{}, &printed);
        orders::OrderTransfer transfer(product(), erp, props, user, ui, clock);
        // Scripted answers are consumed in order by the transfer's questions, so any leftover
        // answers are cleared first.
        ui.answers.clear();
        if (fromList) {
            QList<db::Row> rows;
            // Only this order's rows from the approval list are handed over, and success means
            // exactly this order and nothing else was transferred.
            for (const db::Row row : orders::loadApprovalList(product(), false))
                if (row.toInt(QStringLiteral("siparis_no")) == no)
                    rows << row;
            ui.answers.enqueue(true);
            return transfer.transferList(rows).transferred == QList<int>{no};
        }
        // The single transfer asks two questions: the first is confirmed, the second declines a
        // waybill.
        ui.answers.enqueue(true);
        ui.answers.enqueue(false); // no waybill
        orders::SingleTransferRequest request;
        request.tarih = clock.today();
        request.seriNo = QStringLiteral("B");
        return transfer.transferOne(no, request).outcome == orders::TransferOutcome::Transferred;
    }

    // Members initialise in declaration order: the temporary directory, then the settings file
    // inside it, then the properties over that file.
    struct TestProperties {
        QTemporaryDir dir;
        shell::LocalSettings file{dir.filePath(QStringLiteral("Ayarlar.ini"))};
        shell::TProperties props{file};
    };
    TestProperties settings;
    // Refers into settings, which is declared, and so built, before it.
    shell::TProperties& props = settings.props;
    shell::TProgramUser user;
    ScriptedInteraction ui;
    // today() from this clock dates the campaigns and the single transfer's request.
    FixedClock clock{QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
    erp_test::RecordingOutput printed;

private:
    // Stays null until product() is first called, and is reset in TearDown.
    std::unique_ptr<db::Database> product_;
};

} // namespace trelvanto::money_test
