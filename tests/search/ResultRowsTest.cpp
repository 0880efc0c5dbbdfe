// Rows built for codes by ResultRows (one statement per batch, on the workstation's connection)
// against the rows of ap_Liste / ap_ListeNew (one statement that looks everything up per
// product): every column, value and value type, for customers with and without a price
// condition, a representative, and a whole demo catalogue.
#include "catalogue/CatalogueTestSite.h"

#include "ListeRows.h"
#include "search/ResultRows.h"
#include "site/demo/DemoSeeder.h"

using namespace trelvanto;
using namespace trelvanto::catalogue_test;
using namespace trelvanto::search_test;

namespace {

// The rows ResultRows builds on the product's connection `site` against the procedure's rows on
// the owner's connection.
void compareWithProcedures(db::Database& owner, db::Database& site, const QString& cariKod,
                           bool representative) {
    for (bool pictures : {false, true}) {
        const db::RecordSet expected =
            owner
                .call(pictures ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste"),
                      allProducts(cariKod, representative))
                .rows;
        search::ResultRows rows(site, cariKod, representative, pictures);
        expectSameRows(expected, rows.recordSet(codesOf(expected)),
                       cariKod.toStdString() + (pictures ? " ap_ListeNew" : " ap_Liste") +
                           (representative ? " as representative" : ""));
    }
}

class ResultRowsTest : public CatalogueSiteTest {};

TEST_P(ResultRowsTest, SameRowsAsTheProcedureForEveryKindOfUser) {
    compareWithProcedures(*db, customerSite(), kCustomer, false);
    compareWithProcedures(*db, customerSite(kPlainCustomer), kPlainCustomer, false);
    compareWithProcedures(*db, representativeSite(), kCustomer, true);
    compareWithProcedures(*db, officeSite(), QStringLiteral(""), false);
}

TEST_P(ResultRowsTest, RowsComeInTheOrderAskedAndUnknownCodesAreLeftOut) {
    search::ResultRows rows(customerSite(), kCustomer, false, false);
    const db::RecordSet set = rows.recordSet(
        {QStringLiteral("FLT-900"), QStringLiteral("YOK-1"), QStringLiteral("AB'C")});
    EXPECT_EQ(codesOf(set), (QStringList{QStringLiteral("FLT-900"), QStringLiteral("AB'C")}));
    EXPECT_TRUE(rows.recordSet({}).isEmpty());
}

TEST_P(ResultRowsTest, FirstWarehouseStatesAreTheViewsStates) {
    const QHash<QString, QString> states = search::ResultRows::firstWarehouseStates(
        customerSite(),
        {QStringLiteral("ABC-123.45"), QStringLiteral("FLT-900"), QStringLiteral("YOK-1")});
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
    compareWithProcedures(*db, clientAs({ClientIdentity::Customer, customers.first()}),
                          customers.first(), false);
    compareWithProcedures(*db, clientAs(), customers.last(), true);
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoRowsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
