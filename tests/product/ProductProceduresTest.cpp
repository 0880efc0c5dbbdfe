// The procedures of the product pages on the small test catalogue, the same on SQLite and
// PostgreSQL: OEM numbers by stock code (also in the ERP's legacy spelling), the active catalogue
// files in their order, and the critical stock report.
#include "catalogue/CatalogueTestSite.h"
#include "common/TurkishText.h"

using namespace trelvanto;
using namespace trelvanto::catalogue_test;

namespace {

// Runs the product stored procedures through customerSite() or officeSite() on each backend and
// compares the returned columns and rows with what the inserted rows imply. Each test fills its
// own tables with db->exec, calls the procedure by name with named parameters, and reads the
// RecordSet it returns. The column helper turns one named column into a QStringList in result
// order, so whole lists can be compared at once, order included. Rows not inserted here, such as
// those for kFlt and the critical stock cards' settings, come from the shared test catalogue.
class ProductProceduresTest : public CatalogueSiteTest {
protected:
    // Reads the column as text from each row in the order the procedure returned them. An order
    // change in the procedure therefore fails the comparison.
    QStringList column(const db::RecordSet& rows, const QString& name) {
        QStringList values;
        for (const db::Row row : rows)
            values << row.text(name);
        return values;
    }
};

TEST_P(ProductProceduresTest, OemNumbersOfTheStockAlsoInItsLegacySpelling) {
    // The second kSft row has a NULL vehicle and an empty name, and the third belongs to another
    // stock code. The cases below show that the OEM code is returned alone when name and vehicle
    // are empty, and that the other code's row is left out.
    db->exec(
        QStringLiteral(
            "INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU, ARAC, OEM_ADI) VALUES "
            "(:SFT, '7701 474 426', 'RENAULT CLIO', 'DEBRİYAJ SETİ'), (:SFT, '0K2N1', NULL, ''), "
            "('BLT-77', '9999', 'FORD', 'BALATA')"),
        {{QStringLiteral("SFT"), kSft}});
    // A line with name and vehicle reads "code - name / vehicle", e.g. "7701 474 426 - DEBRİYAJ
    // SETİ / RENAULT CLIO". The legacy spelling from ToLegacyTurkish must find the same two lines.
    // kFlt's single line comes from the shared catalogue. kQuote, and a text with a quote and SQL
    // keywords, must both yield no rows.
    const struct {
        QString code;
        QStringList bilgi;
    } cases[] = {
        {kSft, {"0K2N1", "7701 474 426 - DEBRİYAJ SETİ / RENAULT CLIO"}},
        {text::ToLegacyTurkish(kSft), {"0K2N1", "7701 474 426 - DEBRİYAJ SETİ / RENAULT CLIO"}},
        {kFlt, {"1444.TK"}},
        {kQuote, {}},
        {QStringLiteral("' OR 1=1 --"), {}},
    };
    for (const auto& c : cases) {
        const db::RecordSet rows =
            customerSite()
                .call(QStringLiteral("ap_GetStokOEM"), {{QStringLiteral("STOKKODU"), c.code}})
                .rows;
        // The result has the single BILGI column even when no row matches.
        EXPECT_EQ(rows.columns(), QStringList{QStringLiteral("BILGI")});
        EXPECT_EQ(column(rows, QStringLiteral("BILGI")), c.bilgi) << c.code.toStdString();
    }
}

TEST_P(ProductProceduresTest, CatalogueFilesAreTheActiveOnesInTheirOrder) {
    // 'Eski Katalog' has AKTIF 0 and must be left out. The two active rows are inserted against
    // SIRA order, so Fren (SIRA 1) must come back before Filtreler (SIRA 2).
    db->exec(
        QStringLiteral("INSERT INTO TB_KATALOG (katalogisim, katalogadres, SIRA, AKTIF) VALUES "
                       "('Filtreler', 'https://k.example/filtre.pdf', 2, 1), "
                       "('Eski Katalog', 'https://k.example/eski.pdf', 1, 0), "
                       "('Fren', 'https://k.example/fren.pdf', 1, 1)"));
    const db::RecordSet rows = customerSite().call(QStringLiteral("ap_KatalogListesi")).rows;
    // Only name and address are returned, under the lower-case column names of the table.
    EXPECT_EQ(rows.columns(), (QStringList{"katalogisim", "katalogadres"}));
    EXPECT_EQ(column(rows, QStringLiteral("katalogisim")), (QStringList{"Fren", "Filtreler"}));
    EXPECT_EQ(column(rows, QStringLiteral("katalogadres")),
              (QStringList{"https://k.example/fren.pdf", "https://k.example/filtre.pdf"}));
}

TEST_P(ProductProceduresTest, CriticalStockListsCardsAtOrBelowTheirMinimum) {
    // K-1: balance 3 over two warehouses, minimum 5 -> listed, with open orders both ways.
    // K-2: balance exactly its minimum 4 -> listed. K-3: above its minimum. K-4: no minimum.
    db->exec(QStringLiteral(
        "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, GRUP_KODU, KOD_2, KOD_3, "
        "SATIS_FIAT1, SATIS_FIAT2, ALIS_FIAT1, ALIS_FIAT2, ASGARI_STOK, AZAMI_STOK) VALUES "
        "('K-1', 'KAYIŞ', 'U1', 'GATES', 'FORD', 'AG1', 120.5, 110, 80.25, 82, 5, 50), "
        "('K-2', 'RULMAN', 'U2', 'SKF', NULL, NULL, 10, 9, 5, 5, 4, 40), "
        "('K-3', 'CONTA', 'U3', 'ELRING', NULL, NULL, 1, 1, 1, 1, 2, 20), "
        "('K-4', 'SOMUN', 'U4', 'ELRING', NULL, NULL, 1, 1, 1, 1, 0, 0)"));
    // Movements per warehouse: K-1 takes in 10+4=14 and gives out 9+2=11, a balance of 3 against
    // its minimum of 5. K-2 has 4-0=4, equal to its minimum of 4. K-3 has 9, above its minimum of
    // 2, and K-4 has a minimum of 0.
    db->exec(QStringLiteral(
        "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) VALUES "
        "('K-1', 1, 10, 9), ('K-1', 2, 4, 2), ('K-2', 1, 4, 0), ('K-3', 1, 9, 0)"));
    // Only K-1 gets order lines, each varying the type, direction, kind and FIRMA_DOVTUT columns.
    // The sums checked below show which of them count, and K-2's order total must stay 0.
    db->exec(QStringLiteral(
        "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STRA_SIPKONT, STHAR_GCKOD, "
        "STHAR_HTUR, STHAR_GCMIK, FIRMA_DOVTUT) VALUES "
        "('K-1', 'A1', '6', 1, 'C', 'H', 7, 2), ('K-1', 'A2', '6', 1, 'C', 'K', 9, 0), "
        "('K-1', 'B1', '7', 1, 'G', 'H', 20, 0), ('K-1', 'B2', '7', 1, 'G', 'H', 5, 5)"));
    // The report is called on the office site.
    const db::RecordSet rows = officeSite().call(QStringLiteral("ap_KritikStok")).rows;
    EXPECT_EQ(rows.columns(),
              (QStringList{"stok_kodu", "stok_adi", "URETICI_KODU", "marka", "KOD_2", "KOD_3",
                           "GIRIS_MIK", "CIKIS_MIK", "STOK_BAKIYE", "asgari_stok", "AZAMI_STOK",
                           "STOK_MUSSIPMIK", "stok_satsipmik", "SATIS_FIAT1", "SATIS_FIAT2",
                           "ALIS_FIAT1", "ALIS_FIAT2"}));
    // ASSERT stops the test before row(0) and row(1) could read rows that are not there. K-3 and
    // K-4 must be absent.
    ASSERT_EQ(column(rows, QStringLiteral("stok_kodu")), (QStringList{"K-1", "K-2"}));
    const db::Row k1 = rows.row(0);
    EXPECT_EQ(k1.text(QStringLiteral("marka")), QStringLiteral("GATES"));
    EXPECT_EQ(k1.text(QStringLiteral("stok_adi")), QStringLiteral("KAYIŞ"));
    // 14, 11 and 3 are the warehouse sums traced above. Prices pass through unchanged, as
    // ALIS_FIAT1 of 80.25 shows.
    EXPECT_DOUBLE_EQ(k1.value(QStringLiteral("GIRIS_MIK")).toDouble(), 14);
    EXPECT_DOUBLE_EQ(k1.value(QStringLiteral("CIKIS_MIK")).toDouble(), 11);
    EXPECT_DOUBLE_EQ(k1.value(QStringLiteral("STOK_BAKIYE")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(k1.value(QStringLiteral("STOK_MUSSIPMIK")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(k1.value(QStringLiteral("stok_satsipmik")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(k1.value(QStringLiteral("ALIS_FIAT1")).toDouble(), 80.25);
    // K-2 is listed with a balance exactly equal to its minimum, so the test is "at or below", not
    // "below".
    EXPECT_DOUBLE_EQ(rows.row(1).value(QStringLiteral("STOK_BAKIYE")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(rows.row(1).value(QStringLiteral("STOK_MUSSIPMIK")).toDouble(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProductProceduresTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
