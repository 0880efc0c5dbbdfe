// The demo data: the same seed gives the same rows (also across SQLite and PostgreSQL), another
// seed other rows; a site with products is refused untouched; the demo users can sign in where
// sign-in looks; the pages find rows that fit together.
#include "site/demo/DemoSeeder.h"
#include "common/PasswordDigest.h"
#include "db/Transaction.h"
#include "erp/ErpArithmetic.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/TestBackends.h"

#include <QCryptographicHash>
#include <QImage>
#include <QSet>

using namespace trelvanto;
using site::demo::DemoOptions;

namespace {

// Small demo site with 300 products and 20 customers, and seed 7 unless another is given. Fields
// not set here keep their DemoOptions defaults. The size test changes one of these two sizes at a
// time, so both values must stay acceptable on their own.
DemoOptions smallSite(quint64 seed = 7) {
    DemoOptions options;
    options.products = 300;
    options.customers = 20;
    options.seed = seed;
    return options;
}

// Each call gives a new, empty, migrated site: it opens a fresh database of the chosen backend
// with the site procedures, registers the site's SQL functions and then migrates. Every test seeds
// such a site, so the seeder never finds products left by an earlier test.
std::unique_ptr<db::Database> migratedSite(db::Backend backend) {
    auto db = openFreshDatabase(backend, site::siteProcedures());
    site::registerSiteFunctions(*db);
    site::migrate(*db);
    return db;
}

// The tables compared between two seedings: every row as text, sorted, so the comparison does not
// depend on a server's collation.
const char* const kComparedTables[] = {"TB_AYARLAR",
                                       "TB_SUBELER",
                                       "TB_CARISABIT",
                                       "TB_CARIYETKI",
                                       "tb_plasiyer",
                                       "TB_KOSULISKONTO",
                                       "TB_STOKSABIT",
                                       "TBLSTSABIT",
                                       "TBLSTOKPH",
                                       "TB_STOKARAC",
                                       "TB_STOKOEM",
                                       "TB_KAMPANYA",
                                       "TBLEVRAK",
                                       "tb_tamamlayici_urundetay",
                                       "TBLSIPAMAS",
                                       "TBLSIPATRA",
                                       "TBLFATUIRS",
                                       "TBLSTHAR",
                                       "TBLCAHAR",
                                       "TBLCEKSENET",
                                       "TB_SANALPOSODEME",
                                       "tb_sepet",
                                       "tb_siparis",
                                       "tb_siparisdetay",
                                       "TB_SIPARISBAKIYEISLEM",
                                       "TB_BANNER",
                                       "TB_REKLAM",
                                       "TBLSERINO"};

// Turns one cell into text that reads the same on every backend. Null becomes a marker, so it
// cannot be confused with an empty string. Byte arrays become the hex MD5 of their content, so
// picture blobs compare by content without being written out. Doubles are fixed at six decimals,
// so 12.5 reads "12.500000" however a driver hands it back. Dates use ISO form, and date-times are
// cut to whole seconds with no zone. Anything else goes through QVariant::toString.
QString cellText(const QVariant& v) {
    if (v.isNull()) {
        return QStringLiteral("<null>");
    }
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QString::fromLatin1(
            QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Md5).toHex());
    case QMetaType::Double:
    case QMetaType::Float:
        // Two doubles that differ only beyond the sixth decimal get the same text here, so such
        // differences do not count as a mismatch.
        return QString::number(v.toDouble(), 'f', 6);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

// For each table in kComparedTables, reads every row with SELECT *, joins the cell texts of a row
// with '|', and keeps the row strings sorted under the table name as written in the list. Cells
// are compared by position, so two dumps only match when both schemas give the columns in the same
// order.
QMap<QString, QStringList> dump(db::Database& db) {
    QMap<QString, QStringList> out;
    for (const char* table : kComparedTables) {
        QStringList rows;
        for (const db::Row& row : db.query(QStringLiteral("SELECT * FROM ") + table)) {
            QStringList cells;
            for (const QVariant& v : row.values()) {
                cells << cellText(v);
            }
            rows << cells.join(u'|');
        }
        // QStringList::sort uses case-sensitive QString comparison by UTF-16 values, which does
        // not depend on the database.
        rows.sort();
        out.insert(QString::fromLatin1(table), rows);
    }
    return out;
}

// The first table whose rows differ, with the first differing row, for a readable failure.
QString firstDifference(const QMap<QString, QStringList>& a, const QMap<QString, QStringList>& b) {
    // Only the tables of a are walked. A table that b lacks reads as an empty list and is reported
    // at row 0.
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const QStringList& other = b.value(it.key());
        if (it.value() == other) {
            continue;
        }
        // The scan runs up to the longer list, and value(i) past the end gives an empty string.
        // Example: if a has three rows and b has only the first two, i=2 reports a's third row
        // against an empty line.
        for (int i = 0; i < qMax(it.value().size(), other.size()); ++i) {
            if (it.value().value(i) != other.value(i)) {
                return it.key() + QStringLiteral(" row %1:\n  %2\n  %3")
                                      .arg(i)
                                      .arg(it.value().value(i), other.value(i));
            }
        }
    }
    // An empty string means every table matched. The tests compare the result against QString().
    return {};
}

// Reads the first value of the query as an int. It is also used for MAX and for counter columns,
// not only for COUNT(*).
int count(db::Database& db, const QString& sql, const db::Params& params = {}) {
    return db.scalar(sql, params).toInt();
}

// Runs once per backend returned by testBackends().
class DemoSeederTest : public ::testing::TestWithParam<db::Backend> {};

// Three independent sites: two seeded with seed 7 and one with seed 8. Only the first seeding
// passes a progress sink.
TEST_P(DemoSeederTest, SameSeedGivesSameRowsAndAnotherSeedOtherRows) {
    auto first = migratedSite(GetParam());
    auto second = migratedSite(GetParam());
    auto third = migratedSite(GetParam());
    QStringList lines;
    site::demo::seedDemoSite(*first, smallSite(7),
                             [&lines](const QString& line) { lines << line; });
    site::demo::seedDemoSite(*second, smallSite(7));
    site::demo::seedDemoSite(*third, smallSite(8));

    const auto a = dump(*first);
    const auto b = dump(*second);
    // Every compared table must have rows. Two empty tables would match and prove nothing.
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString() << " has no rows";
    }
    // With the same seed, the dumps must be equal table by table. On failure, the first differing
    // row is printed.
    EXPECT_EQ(firstDifference(a, b), QString());

    const auto c = dump(*third);
    // Another seed only has to change the products and the stock movements. Other tables, such as
    // settings, may come out the same.
    EXPECT_NE(a.value(QStringLiteral("TB_STOKSABIT")), c.value(QStringLiteral("TB_STOKSABIT")));
    EXPECT_NE(a.value(QStringLiteral("TBLSTHAR")), c.value(QStringLiteral("TBLSTHAR")));
    // The progress output must report all 300 products from smallSite as done.
    EXPECT_TRUE(lines.contains(QStringLiteral("Ürünler: 300 / 300")))
        << lines.join(u'\n').toStdString();
}

// A seed gathers statistics for its own site's tables only: another site of the same database
// (another schema) is left alone, not locked table by table while it may be changing itself.
TEST_P(DemoSeederTest, StatisticsAreGatheredForTheSeededSiteOnly) {
    if (GetParam() != db::Backend::PostgreSQL) {
        GTEST_SKIP() << "one site per file on SQLite";
    }
    auto seeded = migratedSite(GetParam());
    // A second site on the same server, which starts with estimates of its own. The lambda lists
    // name and reltuples for each ordinary table (relkind 'r') in the connection's current schema,
    // ordered by name.
    auto other = migratedSite(GetParam());
    // Row estimates per table: -1 until the table is first analysed.
    const auto estimates = [](db::Database& db) {
        QStringList out;
        for (const db::Row row : db.query(QStringLiteral(
                 "SELECT relname || ':' || reltuples AS E FROM pg_class WHERE relkind = 'r' "
                 "AND relnamespace = to_regnamespace(current_schema()) ORDER BY relname"))) {
            out << row.text(QStringLiteral("E"));
        }
        return out;
    };
    // These are the other site's estimates before seeding. They must be the same afterwards, so no
    // analysis touched its tables.
    const QStringList before = estimates(*other);
    site::demo::seedDemoSite(*seeded, smallSite());
    EXPECT_EQ(estimates(*other), before);
    // The unquoted name resolves to the lowercase table PostgreSQL created. An estimate above 0
    // shows that the seeded product table was analysed after it was filled.
    EXPECT_GT(count(*seeded, QStringLiteral("SELECT CAST(reltuples AS INTEGER) FROM pg_class WHERE "
                                            "oid = to_regclass('tb_stoksabit')")),
              0);
}

// One product inserted by hand must be enough to refuse the seeding.
TEST_P(DemoSeederTest, SiteWithProductsIsRefusedAndLeftAsItWas) {
    auto db = migratedSite(GetParam());
    db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI) VALUES ('X1', 'Var')"));
    try {
        site::demo::seedDemoSite(*db, smallSite());
        // This line is reached only if seeding returned without throwing.
        FAIL() << "a site with products was seeded";
    } catch (const db::DbError& e) {
        // The refusal must arrive as a DbError carrying this message text. what() is printed when
        // it does not match.
        EXPECT_TRUE(e.message().contains(QStringLiteral("zaten ürün var"))) << e.what();
    }
    // A refused seeding must not leave a transaction open on the connection that later statements
    // would run inside.
    EXPECT_FALSE(db->inTransaction());
    // Only the product inserted above is left.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")), 1);
    // These are a sample of tables the seeder fills, including TB_KATEGORI, which the dump does
    // not compare. All of them must still be empty.
    for (const char* table :
         {"TB_AYARLAR", "TB_CARISABIT", "tb_plasiyer", "TBLCAHAR", "TB_KATEGORI", "tb_siparis"}) {
        EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM ") + table), 0) << table;
    }

    // A seeded site is refused the same way and keeps its rows.
    auto seeded = migratedSite(GetParam());
    // A fully seeded site must refuse a second seeding with another seed and keep every compared
    // row as it was.
    site::demo::seedDemoSite(*seeded, smallSite());
    const auto before = dump(*seeded);
    EXPECT_THROW(site::demo::seedDemoSite(*seeded, smallSite(9)), db::DbError);
    EXPECT_EQ(firstDifference(before, dump(*seeded)), QString());
}

// Each pair changes one size from smallSite, and each must be refused: 49 products, 9 customers,
// or 10,000,001 products.
TEST_P(DemoSeederTest, SizesOutOfRangeAreRefused) {
    auto db = migratedSite(GetParam());
    for (const auto& [products, customers] :
         {std::pair{49, 20}, std::pair{300, 9}, std::pair{10'000'001, 20}}) {
        DemoOptions options = smallSite();
        options.products = products;
        options.customers = customers;
        EXPECT_THROW(site::demo::seedDemoSite(*db, options), db::DbError)
            << products << " products, " << customers << " customers";
    }
    // All three attempts share one database, so a customer written by any of them would show up in
    // this count.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT")), 0);
}

// Each test gets a new site seeded with smallSite() (seed 7), and the fixture owns its connection.
class SeededSiteTest : public ::testing::TestWithParam<db::Backend> {
protected:
    // A seeding failure here fails the test before its body runs.
    void SetUp() override {
        db = migratedSite(GetParam());
        site::demo::seedDemoSite(*db, smallSite());
    }
    std::unique_ptr<db::Database> db;
};

// Customers (kind 0) keep the digest in the column sifre<terminal> and need one permission row for
// that code and terminal. Every other kind is a single tb_plasiyer row holding the digest, its
// kind and an open sign-in.
TEST_P(SeededSiteTest, EveryDemoUserHasHisPasswordWhereSignInLooks) {
    const auto users = site::demo::demoUsers();
    ASSERT_FALSE(users.empty());
    QSet<int> kinds;
    bool initialPassword = false;
    for (const site::demo::DemoUser& user : users) {
        // Labels every failure inside the loop with the user's code and terminal.
        SCOPED_TRACE(user.code.toStdString() + " terminal " + std::to_string(user.terminal));
        kinds.insert(user.kind);
        // Remembers whether any demo user has this exact literal password. This is checked once
        // the loop is done.
        initialPassword = initialPassword || user.password == QLatin1String("wub");
        // The database must hold passwordDigest of the plain password, and the texts are compared
        // as they are.
        const QString digest = passwordDigest(user.password);
        if (user.kind == 0) {
            // These are asserts rather than expectations, because the terminal picks the column
            // name below. For example, terminal 3 reads sifre3, and a terminal outside 1 to 12
            // names no column.
            ASSERT_GE(user.terminal, 1);
            ASSERT_LE(user.terminal, 12);
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT sifre%1 FROM TB_CARISABIT WHERE "
                                                "CARI_KOD = :KOD")
                                     .arg(user.terminal),
                                 {{QStringLiteral("KOD"), user.code}})
                          .toString(),
                      digest);
            // Exactly one permission row for this customer code and terminal.
            EXPECT_EQ(
                count(*db,
                      QStringLiteral("SELECT COUNT(*) FROM TB_CARIYETKI WHERE CARI_KOD = "
                                     ":KOD AND TERMINAL_NO = :T"),
                      {{QStringLiteral("KOD"), user.code}, {QStringLiteral("T"), user.terminal}}),
                1);
        } else {
            const db::RecordSet rows =
                db->query(QStringLiteral("SELECT sifre, KULLANICITIPI, PLSKISIT, GIRIS_AKTIF FROM "
                                         "tb_plasiyer WHERE plasiyer_giris_kodu = :KOD"),
                          {{QStringLiteral("KOD"), user.code}});
            // Asserted so that row(0) is never read when the row is missing, and so that duplicate
            // sign-in codes fail.
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows.row(0).text(QStringLiteral("sifre")), digest);
            EXPECT_EQ(rows.row(0).toInt(QStringLiteral("KULLANICITIPI")), user.kind);
            EXPECT_EQ(rows.row(0).toInt(QStringLiteral("GIRIS_AKTIF")), 1);
            const QString restriction = rows.row(0).text(QStringLiteral("PLSKISIT"));
            if (user.kind == 1) {
                // The restriction is appended to a WHERE clause, so it has to start with "AND ".
                // For example, the query becomes "WHERE 1=1 AND ...".
                EXPECT_TRUE(restriction.startsWith(QStringLiteral("AND ")))
                    << restriction.toStdString();
                // The restriction is a working filter of the customer lists.
                EXPECT_GT(count(*db, QStringLiteral("SELECT COUNT(*) FROM VW_CARIBAKIYE WHERE "
                                                    "1=1 ") +
                                         restriction),
                          0);
            }
        }
    }
    // Each of kinds 0, 1 and 2 must occur, and no other kind may appear.
    EXPECT_EQ(kinds, (QSet<int>{0, 1, 2}));
    EXPECT_TRUE(initialPassword);
}

// The site's own sign-in check accepts every demo user whose account is open, and turns away the
// one whose sign-in is switched off.
TEST_P(SeededSiteTest, SignInAcceptsTheDemoUsers) {
    // Calls ap_LoginKontrol with each user's plain password and terminal. ISPLASIYER is true for
    // every kind but customers, and ISKONTROL is false.
    for (const site::demo::DemoUser& user : site::demo::demoUsers()) {
        SCOPED_TRACE(user.code.toStdString() + " terminal " + std::to_string(user.terminal));
        const bool customer = user.kind == 0;
        // Reads GIRIS_AKTIF from the table that matches the user's kind. Any value other than 1
        // counts as closed.
        const bool open = db->scalar(customer ? QStringLiteral("SELECT GIRIS_AKTIF FROM "
                                                               "TB_CARISABIT WHERE CARI_KOD = :K")
                                              : QStringLiteral("SELECT GIRIS_AKTIF FROM "
                                                               "tb_plasiyer WHERE "
                                                               "plasiyer_giris_kodu = :K"),
                                     {{QStringLiteral("K"), user.code}})
                              .toInt() == 1;
        const db::ProcResult answer = db->call(QStringLiteral("ap_LoginKontrol"),
                                               {{QStringLiteral("GIRISKODU"), user.code},
                                                {QStringLiteral("PASS"), user.password},
                                                {QStringLiteral("TERMINALNO"), user.terminal},
                                                {QStringLiteral("ISPLASIYER"), !customer},
                                                {QStringLiteral("ISKONTROL"), false}});
        // Asserted so that row(0) exists before SONUC is read.
        ASSERT_EQ(answer.rows.size(), 1);
        // Only these two answers are accepted: 0 for an open account and 6 for a closed one.
        EXPECT_EQ(answer.rows.row(0).toInt(QStringLiteral("SONUC")), open ? 0 : 6);
    }
}

// The distinct STOK_DURUM values of VW_LISTE must be exactly these seven codes, with none missing
// and no other code present.
TEST_P(SeededSiteTest, AllSevenStockStatesOccur) {
    QSet<QString> states;
    for (const db::Row& row :
         db->query(QStringLiteral("SELECT DISTINCT STOK_DURUM FROM VW_LISTE"))) {
        states.insert(row.text(QStringLiteral("STOK_DURUM")));
    }
    EXPECT_EQ(states, (QSet<QString>{"1VAR", "2KRT", "3YOL", "3ARA", "3MAL", "4SU", "5YOK"}));
}

// Each query must find rows: something on every page the demo users open.
TEST_P(SeededSiteTest, PagesFindRows) {
    // Each count must be above zero. '120.01.001' and 'P01' are a customer code and a sales code
    // the seeded data must contain. The first two queries need equivalence groups (MUADILID > 0)
    // both without any member in stock and with at least one.
    const char* const queries[] = {
        // catalogue: equivalence groups with and without stock, complementary groups, campaigns
        "SELECT COUNT(*) FROM (SELECT MUADILID FROM VW_LISTE WHERE MUADILID > 0 GROUP BY "
        "MUADILID HAVING SUM(CASE WHEN STOK_BAKIYE > 0 THEN 1 ELSE 0 END) = 0) g",
        "SELECT COUNT(*) FROM (SELECT MUADILID FROM VW_LISTE WHERE MUADILID > 0 GROUP BY "
        "MUADILID HAVING SUM(CASE WHEN STOK_BAKIYE > 0 THEN 1 ELSE 0 END) > 0) g",
        "SELECT COUNT(*) FROM vw_tamamlayici_grupstok",
        "SELECT COUNT(*) FROM TB_KAMPANYA WHERE BITIS_TARIHI > BASLAMA_TARIHI",
        "SELECT COUNT(*) FROM VW_LISTE WHERE IMG = 1",
        "SELECT COUNT(*) FROM TB_STOKOEM",
        "SELECT COUNT(*) FROM VW_MARKA",
        // basket, follow list, orders
        "SELECT COUNT(*) FROM vw_musteri_aciksepet WHERE cari_kodu = '120.01.001'",
        "SELECT COUNT(*) FROM vw_pls_aciksepet WHERE PLASIYER_KODU = 'P01'",
        "SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI t, VW_LISTE v WHERE t.STOK_KODU = v.STOK_KODU "
        "AND t.CARI_KODU = '120.01.001' AND v.STOK_DURUM IN ('1VAR','2KRT')",
        "SELECT COUNT(*) FROM VW_SIPARIS_TESLIM WHERE onaylanmis = 'H'",
        "SELECT COUNT(*) FROM VW_SIPARIS_TESLIM WHERE onaylanmis = 'E'",
        "SELECT COUNT(*) FROM tb_siparis WHERE kilitli = 'E'",
        "SELECT COUNT(*) FROM VW_MUSTERI_SIPARIS WHERE CARI_KOD = '120.01.001'",
        "SELECT COUNT(*) FROM TB_SIPARISBAKIYEISLEM WHERE durum = 'A'",
        // accounts
        "SELECT COUNT(*) FROM VW_CARIBAKIYE WHERE CARI_KOD = '120.01.001' AND BAKIYE > 0",
        "SELECT COUNT(*) FROM TBLCEKSENET WHERE DURUM = 'B'",
        "SELECT COUNT(*) FROM TBLFATUIRS f, TB_EBELGE e WHERE e.BELGE_NO = f.FATIRS_NO",
        "SELECT COUNT(*) FROM TB_SANALPOSODEME",
        "SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_KAYDEDEN = 'P01'",
        // content
        "SELECT COUNT(*) FROM TB_BANNER WHERE KONUM = 'L'",
        "SELECT COUNT(*) FROM TB_BANNER WHERE KONUM = 'R'",
        "SELECT COUNT(*) FROM TB_FOOTER",
        "SELECT COUNT(*) FROM TB_YURUYENYAZI",
        "SELECT COUNT(*) FROM TB_REKLAM WHERE TIP = 'R'",
    };
    // The queries are plain char literals, read as UTF-8. A failing query is printed with its
    // count.
    for (const char* sql : queries) {
        EXPECT_GT(count(*db, QString::fromUtf8(sql)), 0) << sql;
    }
}

// Documents that refer to each other agree: deliveries with the order lines they serve, order
// headers with their lines, transferred orders with their ERP order, requests with open lines.
TEST_P(SeededSiteTest, DocumentsAgreeWithEachOther) {
    // Each query counts rows that break one agreement, so every count must be 0. Deliveries match
    // the delivered quantity of their order line. No line is delivered beyond its quantity. Order
    // headers are within 0.01 of their lines. Approved orders have an ERP order carrying their
    // number. Balance requests match an open line's remainder. Type '1' invoices have an account
    // debit within 0.01. Basket rows name existing products.
    const char* const mismatches[] = {
        "SELECT COUNT(*) FROM TBLSTHAR h, TBLSIPATRA t WHERE h.STHAR_SIPNUM = t.FISNO AND "
        "h.STRA_SIPKONT = t.STRA_SIPKONT AND t.STHAR_FTIRSIP = '6' AND h.STHAR_GCMIK <> "
        "t.FIRMA_DOVTUT",
        "SELECT COUNT(*) FROM TBLSIPATRA WHERE FIRMA_DOVTUT > STHAR_GCMIK",
        "SELECT COUNT(*) FROM tb_siparis s WHERE ABS(s.brut_toplam - (SELECT SUM(d.miktar * "
        "d.brutfiyat) FROM tb_siparisdetay d WHERE d.siparis_no = s.siparis_no)) > 0.01",
        "SELECT COUNT(*) FROM tb_siparis s WHERE s.onaylanmis = 'E' AND NOT EXISTS (SELECT 1 "
        "FROM TBLSIPAMAS m WHERE m.FATIRS_NO = s.entegre_no AND m.FTIRSIP = '6' AND m.ACIKLAMA "
        "= CAST(s.siparis_no AS VARCHAR(20)))",
        "SELECT COUNT(*) FROM TB_SIPARISBAKIYEISLEM b WHERE NOT EXISTS (SELECT 1 FROM TBLSIPATRA "
        "t WHERE t.FISNO = b.siparis_no AND t.STOK_KODU = b.stok_kodu AND t.STHAR_HTUR = 'H' AND "
        "t.STHAR_GCMIK - t.FIRMA_DOVTUT = b.kalan_miktar)",
        "SELECT COUNT(*) FROM TBLFATUIRS f WHERE f.FTIRSIP = '1' AND NOT EXISTS (SELECT 1 FROM "
        "TBLCAHAR h WHERE h.BELGE_NO = f.FATIRS_NO AND ABS(h.BORC - f.GENELTOPLAM) < 0.01)",
        "SELECT COUNT(*) FROM tb_sepet s WHERE NOT EXISTS (SELECT 1 FROM TB_STOKSABIT k WHERE "
        "k.STOK_KODU = s.stok_kodu)",
    };
    // Any non-zero count fails and prints the query that found it.
    for (const char* sql : mismatches) {
        EXPECT_EQ(count(*db, QString::fromUtf8(sql)), 0) << sql;
    }
    // The ERP's number counters continue after the seeded documents.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT SON_NUMARA FROM TBLSERINO WHERE FTIRSIP = '1' "
                                        "AND SERI = 'F'")),
              count(*db, QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '1'")));
}

// Every seeded order line's gross price and rates cascade, as the ERP works it out, to its net
// price; every transferred order totals what its ERP document totals, and that document's totals
// are what the ERP's arithmetic makes of its own lines and general discounts.
TEST_P(SeededSiteTest, TransferredOrdersChargeWhatTheirErpDocumentsCharge) {
    // Rounds an amount to whole hundredths so that floating-point noise cannot fail the
    // comparison. For example, 19.99 * 100 is 1998.9999999999998 in double, and llround gives
    // 1999, where truncating would give 1998.
    const auto kurus = [](double amount) { return std::llround(amount * 100.0); };
    // Reads six rate columns into DiscountRates and multiplies only the first one by firstScale.
    // Site lines pass 1, and ERP lines pass 100000 for STHAR_SATISK.
    const auto rates = [](const db::Row& row, const QStringList& columns, double firstScale) {
        erp::DiscountRates out{};
        for (std::size_t k = 0; k < 6; ++k)
            out[k] = row.toDouble(columns[static_cast<qsizetype>(k)]) * (k == 0 ? firstScale : 1);
        return out;
    };
    const QStringList siteRates{"isk1", "isk2", "isk3", "isk4", "isk5", "isk6"};
    const QStringList erpRates{"STHAR_SATISK", "STHAR_SATISK2", "STRA_SATISK3",
                               "STRA_SATISK4", "STRA_SATISK5",  "STRA_SATISK6"};
    // Every site order line's net price must be exactly what chainPrice makes of its gross price
    // and six rates, within the four ULPs EXPECT_DOUBLE_EQ allows.
    for (const db::Row line :
         db->query(QStringLiteral("SELECT * FROM tb_siparisdetay ORDER BY inckeyno"))) {
        EXPECT_DOUBLE_EQ(
            erp::chainPrice(line.toDouble(QStringLiteral("brutfiyat")), rates(line, siteRates, 1)),
            line.toDouble(QStringLiteral("netfiyat")))
            << line.text(QStringLiteral("siparis_no")).toStdString();
    }

    // Both counters are checked after the loop, so the comparisons cannot pass because no order,
    // or no general discount, was ever seen.
    int transferred = 0;
    int withGeneral = 0;
    // The join drops any approved order that has no type '6' ERP header. That case is caught by
    // the agreement test instead.
    for (const db::Row order : db->query(QStringLiteral(
             "SELECT o.siparis_no, o.brut_toplam, o.iskonto, o.kdv, o.genel_toplam, "
             "o.genel_isk1t, m.FATIRS_NO, m.BRUTTUTAR, m.SAT_ISKT, m.KDV, m.GENELTOPLAM, "
             "m.GEN_ISK1O, m.GEN_ISK2O, m.GEN_ISK3O, m.GEN_ISK1T FROM tb_siparis o JOIN TBLSIPAMAS "
             "m ON m.FATIRS_NO = o.entegre_no AND m.FTIRSIP = '6' WHERE o.onaylanmis = 'E' "
             "ORDER BY o.siparis_no"))) {
        SCOPED_TRACE(order.text(QStringLiteral("siparis_no")).toStdString());
        ++transferred;
        // The header's three general discount rates go into each line's money, so the line amounts
        // already include them.
        const erp::GeneralRates general{order.toDouble(QStringLiteral("GEN_ISK1O")),
                                        order.toDouble(QStringLiteral("GEN_ISK2O")),
                                        order.toDouble(QStringLiteral("GEN_ISK3O"))};
        withGeneral += general[0] > 0 ? 1 : 0;
        // Accumulates the totals over all ERP lines of this document.
        erp::MoneyTotals money;
        // The ERP lines of the document, taken in STRA_SIPKONT order.
        for (const db::Row line : db->query(
                 QStringLiteral("SELECT * FROM TBLSIPATRA WHERE FISNO = :F AND STHAR_FTIRSIP = '6' "
                                "ORDER BY STRA_SIPKONT"),
                 {{QStringLiteral("F"), order.text(QStringLiteral("FATIRS_NO"))}})) {
            const double gross = line.toDouble(QStringLiteral("STHAR_BF"));
            // The ERP line's stored net must be what its own gross and rates chain to.
            const double net = erp::chainPrice(gross, rates(line, erpRates, 100000));
            EXPECT_DOUBLE_EQ(net, line.toDouble(QStringLiteral("STHAR_NF")));
            money.add(erp::lineMoney(line.toDouble(QStringLiteral("STHAR_GCMIK")), gross, net,
                                     line.toDouble(QStringLiteral("STHAR_KDV")), false, general));
        }
        // Five amounts in hundredths: gross, discount, VAT, total, and the first general discount
        // amount. The same five are read from the ERP header and from the site order, in the same
        // order.
        const std::array<qint64, 5> worked{kurus(money.gross), kurus(money.discount()),
                                           kurus(money.vat), kurus(money.total()),
                                           kurus(money.general[0])};
        const std::array<qint64, 5> document{kurus(order.toDouble(QStringLiteral("BRUTTUTAR"))),
                                             kurus(order.toDouble(QStringLiteral("SAT_ISKT"))),
                                             kurus(order.toDouble(QStringLiteral("KDV"))),
                                             kurus(order.toDouble(QStringLiteral("GENELTOPLAM"))),
                                             kurus(order.toDouble(QStringLiteral("GEN_ISK1T")))};
        const std::array<qint64, 5> site{kurus(order.toDouble(QStringLiteral("brut_toplam"))),
                                         kurus(order.toDouble(QStringLiteral("iskonto"))),
                                         kurus(order.toDouble(QStringLiteral("kdv"))),
                                         kurus(order.toDouble(QStringLiteral("genel_toplam"))),
                                         kurus(order.toDouble(QStringLiteral("genel_isk1t")))};
        // The header must equal what its lines work out to, and the site order must equal the
        // header. Comparing whole arrays reports all five amounts at once.
        EXPECT_EQ(document, worked);
        EXPECT_EQ(site, document);
    }
    // More than one transferred order, and at least one of them with a general discount.
    EXPECT_GT(transferred, 1);
    EXPECT_GT(withGeneral, 0);
    // A transferred order has a line charged at a net-price campaign below its condition's
    // price: the list price after the line's condition rates is above what the line charges.
    EXPECT_GT(
        count(*db, QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay d JOIN tb_siparis o ON "
                                  "o.siparis_no = d.siparis_no JOIN TB_KAMPANYA k ON k.STOK_KODU = "
                                  "d.stok_kodu AND k.KAMPANYA_TIPI = 1 AND k.KAMPANYA_FIAT = "
                                  "d.netfiyat WHERE o.onaylanmis = 'E' AND d.cep_isk = 0 AND "
                                  "d.netfiyat < d.liste_fiat * 0.75")),
        0);
}

// Every TBLEVRAK picture must decode as a 120×90 image, and every banner as 345×152. loadFromData
// detects the format from the bytes. Only pictures are asserted non-empty; banners are required to
// exist by PagesFindRows.
TEST_P(SeededSiteTest, PicturesAreImages) {
    const db::RecordSet pictures =
        db->query(QStringLiteral("SELECT DOSYAADI, BILGI FROM TBLEVRAK ORDER BY INCKEYNO"));
    ASSERT_GT(pictures.size(), 0);
    for (const db::Row& row : pictures) {
        QImage image;
        ASSERT_TRUE(image.loadFromData(row.value(QStringLiteral("BILGI")).toByteArray()))
            << row.text(QStringLiteral("DOSYAADI")).toStdString();
        EXPECT_EQ(image.size(), QSize(120, 90));
    }
    for (const db::Row& row : db->query(QStringLiteral("SELECT RESIM FROM TB_BANNER"))) {
        QImage image;
        ASSERT_TRUE(image.loadFromData(row.value(QStringLiteral("RESIM")).toByteArray()));
        EXPECT_EQ(image.size(), QSize(345, 152));
    }
}

// Keys the demo gave explicitly do not stop the site from numbering new rows.
TEST_P(SeededSiteTest, NewRowsAfterSeedingGetFreshNumbers) {
    // The new order is inserted without siparis_no, so its number must come from the database and
    // land above every explicitly seeded one.
    const int last = count(*db, QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis"));
    db->exec(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, kayit_tarih, tarih) VALUES "
                            "('120.01.001', '2026-01-02 10:00:00', '2026-01-02 10:00:00')"));
    EXPECT_GT(count(*db, QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis")), last);
    // These two inserts also give no key. They have no expectation of their own and pass as long
    // as exec completes.
    db->exec(QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('Yeni grup')"));
    db->exec(QStringLiteral("INSERT INTO TB_ODEMEISTEK (CARI_KOD, KAYIT_ZAMANI) VALUES "
                            "('120.01.001', '2026-01-02 10:00:00')"));
}

// Both suites run on every backend from testBackends(), with test names from BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, DemoSeederTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());
INSTANTIATE_TEST_SUITE_P(Backends, SeededSiteTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

// Needs a PostgreSQL server configured and is skipped otherwise. Both sites are seeded with seed
// 11 and must dump identically, which is why cellText fixes the form of numbers, dates and blobs.
TEST(DemoSeederAcrossBackends, SqliteAndPostgresGetTheSameRows) {
    if (!testServerSettings()) {
        GTEST_SKIP() << "TRELVANTO_PG is not set";
    }
    auto lite = migratedSite(db::Backend::SQLite);
    auto pg = migratedSite(db::Backend::PostgreSQL);
    site::demo::seedDemoSite(*lite, smallSite(11));
    site::demo::seedDemoSite(*pg, smallSite(11));
    EXPECT_EQ(firstDifference(dump(*lite), dump(*pg)), QString());
}

} // namespace
