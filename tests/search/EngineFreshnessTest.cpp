// The engine follows the site: a product added, renamed, deleted, switched off or given another
// OEM number, and a new correction, are seen by the next search; the rows of the next search
// show a card's changed values and equivalence groups; changes of values it does not search
// leave no trace; many changes, a log emptied behind its back and a saved index all lead to the
// same answers as a fresh index. The engine runs on the signed-in customer's connection and, as
// the catalogue page does, takes the change log's state from the screen's customer read.
#include "catalogue/CatalogueTestSite.h"

#include "ListeRows.h"
#include "search/CatalogueEngine.h"
#include "search/CatalogueSource.h"
#include "search/ResultRows.h"
#include "site/procedures/CatalogueProceduresListe.h"

#include <QTemporaryDir>

using namespace trelvanto;
using namespace trelvanto::catalogue_test;
using namespace trelvanto::search_test;

namespace {

class EngineFreshnessTest : public CatalogueSiteTest {
protected:
    // A search as the catalogue page makes it: the screen's rows object first, whose read of the
    // customer also tells where the change log stands, handed to the engine.
    QStringList find(search::CatalogueEngine& engine, const QString& metin,
                     const QString& marka = QString()) {
        search::ResultRows rows(customerSite(), kCustomer, false, false);
        const search::ChangeLogState log = search::changeLogState(*db);
        EXPECT_EQ(rows.changeLog().first, log.first);
        EXPECT_EQ(rows.changeLog().last, log.last);
        site::MatchCriteria c;
        c.metin = metin;
        c.marka = marka;
        c.today = rows.today();
        return engine.search(customerSite(), c, &rows.changeLog()).allCodes();
    }
    // Every active product's row as the grid gets it after a search with the engine.
    db::RecordSet engineRows(search::CatalogueEngine& engine) {
        search::ResultRows rows(customerSite(), kCustomer, false, false);
        site::MatchCriteria c;
        c.metin = QStringLiteral(" ");
        c.today = rows.today();
        return rows.recordSet(engine.search(customerSite(), c, &rows.changeLog()).allCodes());
    }
    void addCard(const QString& code, const QString& name, const QString& brand) {
        db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA) "
                                "VALUES (:K, :A, :M)"),
                 {{QStringLiteral("K"), code},
                  {QStringLiteral("A"), name},
                  {QStringLiteral("M"), brand}});
    }
    qint64 logRows() {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_STOKDEGISIM")).toLongLong();
    }
};

TEST_P(EngineFreshnessTest, TheNextSearchSeesEveryChange) {
    search::CatalogueEngine engine;
    EXPECT_EQ(find(engine, QStringLiteral("filtre")), (QStringList{kAbc, kFlt}));

    addCard(QStringLiteral("AAA-1"), QStringLiteral("YAKIT FİLTRESİ"), QStringLiteral("MANN"));
    EXPECT_EQ(find(engine, QStringLiteral("filtre")),
              (QStringList{QStringLiteral("AAA-1"), kAbc, kFlt}));

    db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET STOK_KODU = 'ZZZ-1' WHERE STOK_KODU = :K"),
             {{QStringLiteral("K"), kAbc}});
    EXPECT_EQ(find(engine, QStringLiteral("filtre")),
              (QStringList{QStringLiteral("AAA-1"), kFlt, QStringLiteral("ZZZ-1")}));
    EXPECT_EQ(find(engine, QStringLiteral("abc12345")), QStringList());

    db->exec(QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = :K"),
             {{QStringLiteral("K"), kFlt}});
    EXPECT_EQ(find(engine, QStringLiteral("filtre")),
              (QStringList{QStringLiteral("AAA-1"), QStringLiteral("ZZZ-1")}));

    db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = 'HAVA FİLTRESİ' "
                            "WHERE STOK_KODU = :K"),
             {{QStringLiteral("K"), kBlt}});
    EXPECT_EQ(find(engine, QStringLiteral("hava")), (QStringList{kBlt}));

    db->exec(QStringLiteral("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES (:K, '9988.XY')"),
             {{QStringLiteral("K"), kBlt}});
    EXPECT_EQ(find(engine, QStringLiteral("9988xy")), (QStringList{kBlt}));

    db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET AKTIF = 0 WHERE STOK_KODU = 'AAA-1'"));
    EXPECT_EQ(find(engine, QStringLiteral("filtre")), (QStringList{kBlt, QStringLiteral("ZZZ-1")}));
    db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET AKTIF = 1 WHERE STOK_KODU = 'AAA-1'"));
    EXPECT_EQ(find(engine, QStringLiteral("yakıt")), (QStringList{QStringLiteral("AAA-1")}));

    db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET MARKA = 'SKF' WHERE STOK_KODU = :K"),
             {{QStringLiteral("K"), kBlt}});
    EXPECT_EQ(find(engine, QString(), QStringLiteral("SKF")),
              (QStringList{kBlt, QStringLiteral("ŞFT-01")}));

    db->exec(QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('YAKIT', 'YKT')"));
    EXPECT_EQ(find(engine, QStringLiteral("ykt")), (QStringList{QStringLiteral("AAA-1")}));

    // The second index now holds the changed products; a fresh index agrees with it.
    EXPECT_GT(engine.status().changedProducts, 0U);
    search::CatalogueEngine fresh;
    for (const char* metin : {"filtre", "hava", "9988xy", "ykt", "a", "1"}) {
        EXPECT_EQ(find(engine, QString::fromUtf8(metin)), find(fresh, QString::fromUtf8(metin)))
            << metin;
    }
}

// The OEM numbers and vehicles are read on a second connection while the products are read; one
// that is in the middle of a transaction reads them itself, or the index would lack what the
// transaction wrote while its change log counts it as seen.
TEST_P(EngineFreshnessTest, AnIndexBuiltInATransactionHoldsWhatTheTransactionWrote) {
    db->begin();
    db->exec(QStringLiteral("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) "
                            "VALUES ('BLT-77', '7788.QZ')"));
    db->exec(QStringLiteral("INSERT INTO TB_STOKARAC (STOK_KODU, ARAC_MARKA, ARAC_MODEL) "
                            "VALUES ('BLT-77', 'LADA', 'NIVA')"));
    search::CatalogueEngine engine;
    engine.rebuild(*db);
    site::MatchCriteria c;
    c.today = QDate::currentDate();
    c.metin = QStringLiteral("7788qz");
    EXPECT_EQ(engine.search(*db, c).allCodes(), QStringList{kBlt});
    c.metin.clear();
    c.aracMarka = QStringLiteral("LADA");
    EXPECT_EQ(engine.search(*db, c).allCodes(), QStringList{kBlt});
    db->rollback();
}

TEST_P(EngineFreshnessTest, TheNextSearchsRowsShowTheCardsAsTheyAreNow) {
    search::CatalogueEngine engine;
    const auto expectProcedureRows = [&](const std::string& after) {
        expectSameRows(db->call(QStringLiteral("ap_Liste"), allProducts(kCustomer, false)).rows,
                       engineRows(engine), after);
    };
    expectProcedureRows("at first");
    // Changes of equivalence groups and activity, of stock, and of the values shown from the
    // card and its vehicles.
    const char* const changes[] = {
        "UPDATE TB_STOKSABIT SET MUADILID = 9 WHERE STOK_KODU = 'FLT-900'",
        "UPDATE TB_STOKSABIT SET AKTIF = 0 WHERE STOK_KODU = 'ABC-123.45'",
        "UPDATE TB_STOKSABIT SET AKTIF = 1, MUADILID = 9 WHERE STOK_KODU = 'PAS-1'",
        "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) "
        "VALUES ('PAS-1', 1, 4, 1)",
        "UPDATE TB_STOKSABIT SET STOK_ADI = 'FREN DİSKİ', URETICI_KODU = 'BD-1', MARKA = 'TRW', "
        "ACIKLAMA = 'Takım halinde', OLCU_BR1 = 'TAKIM', BR1_PAYDA = 2, BR2_PAYDA = 12, "
        "ASGARI_STOK = 5 WHERE STOK_KODU = 'BLT-77'",
        "UPDATE TB_STOKARAC SET ARAC_MARKA = 'DACIA' WHERE STOK_KODU = 'FLT-900'",
        "DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'PAS-1'",
    };
    for (const char* change : changes) {
        db->exec(QString::fromUtf8(change));
        expectProcedureRows(std::string("after ") + change);
    }
}

TEST_P(EngineFreshnessTest, ValuesItDoesNotSearchLeaveNoTraceInTheLog) {
    const qint64 before = logRows();
    db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET SATIS_FIAT1 = SATIS_FIAT1 + 1, "
                            "STOK_NOT = 'yeni not'"));
    db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = STOK_ADI"));
    EXPECT_EQ(logRows(), before);
    db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET YENI = 'E' WHERE STOK_KODU = :K"),
             {{QStringLiteral("K"), kBlt}});
    EXPECT_EQ(logRows(), before + 1);
}

TEST_P(EngineFreshnessTest, ManyChangesRebuildTheIndex) {
    search::EngineOptions options;
    options.changedLimit = 2;
    search::CatalogueEngine engine(options);
    EXPECT_EQ(find(engine, QStringLiteral("filtre")), (QStringList{kAbc, kFlt}));
    for (int i = 0; i < 5; ++i) {
        addCard(QStringLiteral("YEN-%1").arg(i), QStringLiteral("POLEN FİLTRESİ"),
                QStringLiteral("MANN"));
    }
    EXPECT_EQ(find(engine, QStringLiteral("polen")).size(), 5);
    EXPECT_EQ(engine.status().changedProducts, 0U); // rebuilt instead of kept aside
    EXPECT_EQ(engine.status().products, 10U);
}

TEST_P(EngineFreshnessTest, ALogEmptiedBehindItsBackLeadsToARebuild) {
    search::CatalogueEngine engine;
    EXPECT_EQ(find(engine, QStringLiteral("polen")), QStringList());
    addCard(QStringLiteral("YEN-1"), QStringLiteral("POLEN FİLTRESİ"), QStringLiteral("MANN"));
    db->exec(QStringLiteral("DELETE FROM TB_STOKDEGISIM")); // the row it needed is gone
    addCard(QStringLiteral("YEN-2"), QStringLiteral("POLEN FİLTRESİ"), QStringLiteral("MANN"));
    EXPECT_EQ(find(engine, QStringLiteral("polen")),
              (QStringList{QStringLiteral("YEN-1"), QStringLiteral("YEN-2")}));
}

TEST_P(EngineFreshnessTest, ASavedIndexIsLoadedAndBroughtCurrent) {
    QTemporaryDir folder;
    search::EngineOptions options;
    options.cacheFolder = folder.path();
    {
        search::CatalogueEngine first(options);
        first.prepare(customerSite());
        EXPECT_FALSE(first.status().loadedFromCache);
    }
    addCard(QStringLiteral("YEN-1"), QStringLiteral("POLEN FİLTRESİ"), QStringLiteral("MANN"));
    db->exec(QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = :K"),
             {{QStringLiteral("K"), kFlt}});

    search::CatalogueEngine second(options);
    second.prepareInBackground(customerSite().settings());
    EXPECT_EQ(find(second, QStringLiteral("filtre")), (QStringList{kAbc, QStringLiteral("YEN-1")}));
    EXPECT_TRUE(second.status().loadedFromCache);

    // Another site never takes this site's index, even at the same place.
    db->exec(QStringLiteral("UPDATE TB_ARAMAKIMLIK SET KIMLIK = 'baska-site'"));
    search::CatalogueEngine third(options);
    EXPECT_EQ(find(third, QStringLiteral("filtre")), (QStringList{kAbc, QStringLiteral("YEN-1")}));
    EXPECT_FALSE(third.status().loadedFromCache);
}

INSTANTIATE_TEST_SUITE_P(Backends, EngineFreshnessTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
