// Rows built for codes by ResultRows (a few set-based statements per batch) against the rows of
// ap_Liste / ap_ListeNew (one statement that looks everything up per product): every column,
// value and value type, for customers with and without a price condition, a representative,
// and a whole demo catalogue.
#include "catalogue/CatalogueTestSite.h"

#include "search/ResultRows.h"
#include "site/demo/DemoSeeder.h"

using namespace trelvanto;
using namespace trelvanto::catalogue_test;

namespace {

db::Params allProducts(const QString& cariKod, bool representative) {
    db::Params p;
    for (const char* name : {"METIN", "MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA",
                             "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM"}) {
        p.set(QString::fromLatin1(name), QStringLiteral(""));
    }
    p.set(QStringLiteral("METIN"), QStringLiteral(" "));
    p.set(QStringLiteral("CARIKOD"), cariKod);
    p.set(QStringLiteral("KMP"), false);
    p.set(QStringLiteral("YENI"), false);
    p.set(QStringLiteral("ISPLASIYER"), representative);
    return p;
}

// The same rows, values and value types; the failure names the row and column.
void expectSameRows(const db::RecordSet& expected, const db::RecordSet& built,
                    const std::string& what) {
    ASSERT_EQ(built.columns(), expected.columns()) << what;
    ASSERT_EQ(built.size(), expected.size()) << what;
    for (int r = 0; r < expected.size(); ++r) {
        for (int c = 0; c < expected.columnCount(); ++c) {
            const std::string where = what + " row " + std::to_string(r) + " (" +
                                      expected.at(r, 1).toString().toStdString() + ") column " +
                                      expected.columns().at(c).toStdString();
            EXPECT_EQ(built.at(r, c), expected.at(r, c)) << where;
            EXPECT_EQ(built.at(r, c).typeId(), expected.at(r, c).typeId()) << where;
        }
    }
}

void compareWithProcedures(db::Database& db, const QString& cariKod, bool representative) {
    for (bool pictures : {false, true}) {
        const db::RecordSet expected =
            db.call(pictures ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste"),
                    allProducts(cariKod, representative))
                .rows;
        search::ResultRows rows(db, cariKod, representative, pictures);
        expectSameRows(expected, rows.recordSet(codesOf(expected)),
                       cariKod.toStdString() + (pictures ? " ap_ListeNew" : " ap_Liste") +
                           (representative ? " as representative" : ""));
    }
}

class ResultRowsTest : public CatalogueSiteTest {};

TEST_P(ResultRowsTest, SameRowsAsTheProcedureForEveryKindOfUser) {
    compareWithProcedures(*db, kCustomer, false);
    compareWithProcedures(*db, kPlainCustomer, false);
    compareWithProcedures(*db, kCustomer, true);
    compareWithProcedures(*db, QStringLiteral(""), false);
}

TEST_P(ResultRowsTest, RowsComeInTheOrderAskedAndUnknownCodesAreLeftOut) {
    search::ResultRows rows(*db, kCustomer, false, false);
    const db::RecordSet set = rows.recordSet(
        {QStringLiteral("FLT-900"), QStringLiteral("YOK-1"), QStringLiteral("AB'C")});
    EXPECT_EQ(codesOf(set), (QStringList{QStringLiteral("FLT-900"), QStringLiteral("AB'C")}));
    EXPECT_TRUE(rows.recordSet({}).isEmpty());
}

TEST_P(ResultRowsTest, FirstWarehouseStatesAreTheViewsStates) {
    const QHash<QString, QString> states = search::ResultRows::firstWarehouseStates(
        *db, {QStringLiteral("ABC-123.45"), QStringLiteral("FLT-900"), QStringLiteral("YOK-1")});
    EXPECT_EQ(states,
              (QHash<QString, QString>{{QStringLiteral("ABC-123.45"), QStringLiteral("1VAR")},
                                       {QStringLiteral("FLT-900"), QStringLiteral("5YOK")}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ResultRowsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

// The demo catalogue has every stock state, equivalence groups with and without stock,
// campaigns of both kinds, pictures, purchases and baskets.
class DemoRowsTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }
};

TEST_P(DemoRowsTest, SameRowsAsTheProcedureOnTheDemoCatalogue) {
    site::registerSiteFunctions(*db);
    site::migrate(*db);
    site::demo::DemoOptions options;
    options.products = 400;
    options.customers = 20;
    site::demo::seedDemoSite(*db, options);
    QStringList customers;
    for (const db::Row row :
         db->query(QStringLiteral("SELECT DISTINCT cari_kodu FROM tb_sepet ORDER BY cari_kodu"))) {
        customers.append(row.text(QStringLiteral("cari_kodu")));
    }
    ASSERT_FALSE(customers.isEmpty());
    compareWithProcedures(*db, customers.first(), false);
    compareWithProcedures(*db, customers.last(), true);
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoRowsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
