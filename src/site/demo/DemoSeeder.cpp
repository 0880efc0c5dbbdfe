/*
 * Loads the demo data set into an empty site in one transaction. seedDemoSite checks options, the
 * absence of an open transaction and the schema, raises the SQLite page cache, refuses a site that
 * already has products, then runs the seeding stages in a fixed order on one SeedContext.
 * Afterwards it writes the document series counters and PostgreSQL identity sequences from what
 * the context recorded, refreshes statistics for the site's own tables and commits. demoUsers
 * lists the sign-ins that fit the fixed demo customers and staff.
 */
#include "site/demo/DemoSeeder.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "site/SiteSchema.h"
#include "site/demo/AccountSeeder.h"
#include "site/demo/SeedContext.h"

#include <QElapsedTimer>

namespace trelvanto::site::demo {

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

constexpr int kMinProducts = 50;
constexpr int kMaxProducts = 10'000'000;
constexpr int kMinCustomers = 10;
constexpr int kMaxCustomers = 1'000'000;

// Throws before the database is touched, so invalid sizes or an invalid date change nothing.
void checkOptions(const DemoOptions& options) {
    if (options.products < kMinProducts || options.products > kMaxProducts) {
        throw db::DbError(
            u8("Ürün sayısı %1 ile %2 arasında olmalıdır.").arg(kMinProducts).arg(kMaxProducts));
    }
    if (options.customers < kMinCustomers || options.customers > kMaxCustomers) {
        throw db::DbError(u8("Müşteri sayısı %1 ile %2 arasında olmalıdır.")
                              .arg(kMinCustomers)
                              .arg(kMaxCustomers));
    }
    if (!options.baseDate.isValid())
        throw db::DbError(u8("Tanıtım verisinin tarihi geçerli bir gün olmalıdır."));
}

// Moves each identity sequence past the keys the demo gave explicitly (SQLite keeps its own
// counter up to date).
void advanceSequences(SeedContext& ctx) {
    if (ctx.db.backend() != db::Backend::PostgreSQL) {
        return;
    }
    for (const auto& [table, column] : ctx.explicitIdentities()) {
        // With false as the third argument the next generated key is MAX+1, or 1 for an empty
        // table; names are lower-cased because PostgreSQL folds unquoted identifiers to lower
        // case.
        ctx.db.query(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                    "(SELECT COALESCE(MAX(%2), 0) + 1 FROM %1), false)")
                         .arg(table.toLower(), column.toLower()));
    }
}

// Stores, per document type and series, the last number the stages issued, so it must run after
// every stage that issues numbers.
void writeSeriesCounters(SeedContext& ctx) {
    auto series = ctx.inserter(QStringLiteral("TBLSERINO"), {"FTIRSIP", "SERI", "SON_NUMARA"});
    const auto& numbers = ctx.lastDocumentNumbers();
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        series->add({it.key().first, it.key().second, it.value()});
    }
    series->finish();
}

// A large cache keeps the growing indexes of a big catalogue in memory while they are filled.
class SqliteCacheForBulkWork {
public:
    // On other backends previous_ stays invalid and the destructor does nothing.
    explicit SqliteCacheForBulkWork(db::Database& db) : db_(db) {
        if (db_.backend() == db::Backend::SQLite) {
            previous_ = db_.scalar(QStringLiteral("PRAGMA cache_size"));
            db_.query(QStringLiteral("PRAGMA cache_size = -262144")); // 256 MiB
        }
    }
    // Restores the page count read at construction.
    ~SqliteCacheForBulkWork() {
        if (previous_.isValid()) {
            try {
                db_.query(QStringLiteral("PRAGMA cache_size = %1").arg(previous_.toLongLong()));
            } catch (const db::DbError&) {
                // the connection may be gone; the setting dies with it
            }
        }
    }
    SqliteCacheForBulkWork(const SqliteCacheForBulkWork&) = delete;
    SqliteCacheForBulkWork& operator=(const SqliteCacheForBulkWork&) = delete;

private:
    db::Database& db_;
    QVariant previous_;
};

// The site's own tables only. On PostgreSQL a bare ANALYZE reads every table of the database the
// login may analyse, other sites' schemas too, taking a lock on each while their owners may be
// changing them (two sites being set up at once deadlocked on it).
void analyzeSiteTables(db::Database& db) {
    // SQLite and others analyse only the current database, so a plain ANALYZE is enough there.
    if (db.backend() != db::Backend::PostgreSQL) {
        db.execScript(QStringLiteral("ANALYZE"));
        return;
    }
    QStringList statements;
    // quote_ident keeps table names that need quoting valid in the generated statements.
    for (const db::Row row : db.query(QStringLiteral(
             "SELECT quote_ident(tablename) AS AD FROM pg_tables WHERE schemaname = "
             "current_schema() ORDER BY tablename"))) {
        statements.append(QStringLiteral("ANALYZE ") + row.text(QStringLiteral("AD")));
    }
    // A schema with no tables runs nothing.
    if (!statements.isEmpty()) {
        db.execScript(statements.join(QStringLiteral("; ")));
    }
}

} // namespace

void seedDemoSite(db::Database& db, const DemoOptions& options,
                  const std::function<void(const QString&)>& progress) {
    checkOptions(options);
    // The function opens its own transaction, so it refuses to run inside one.
    if (db.inTransaction()) {
        throw db::DbError(u8("Tanıtım verisi açık bir işlemin içinde yüklenemez."));
    }
    checkSchema(db);
    QElapsedTimer timer;
    timer.start();
    // Declared before the transaction, so the cache setting is restored only after the transaction
    // object is gone.
    SqliteCacheForBulkWork cache(db);
    db::Transaction transaction(db);
    // Checked inside the transaction so the emptiness test and the inserts happen in the same
    // transaction.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM TB_STOKSABIT LIMIT 1) t"))
            .toInt() > 0) {
        throw db::DbError(u8("Bu sitede zaten ürün var; tanıtım verisi yalnızca boş bir siteye "
                             "yüklenir."));
    }
    const DemoModel model(options);
    SeedContext ctx(db, model, progress);
    ctx.say(u8("Tanıtım verisi: %1 ürün, %2 müşteri, tohum %3")
                .arg(options.products)
                .arg(options.customers)
                .arg(options.seed));
    // The stages run in this fixed order on the shared context; the counter and sequence steps
    // come after all of them.
    seedSettings(ctx);
    seedUsers(ctx);
    seedCatalogue(ctx);
    seedErpDocuments(ctx);
    seedSiteActivity(ctx);
    seedAccounts(ctx);
    seedContent(ctx);
    seedProductPages(ctx);
    writeSeriesCounters(ctx);
    advanceSequences(ctx);
    ctx.say(u8("İstatistikler güncelleniyor..."));
    analyzeSiteTables(db);
    transaction.commit();
    ctx.say(u8("Tamamlandı (%1 sn).").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
}

// The customer codes 120.01.001 to 120.01.006 are the ones customer() gives indices 0..5, the
// fixed customers; pasif1 belongs to the one whose sign-in is turned off.
std::vector<DemoUser> demoUsers() {
    return {
        {u8("120.01.001"), u8("bayi1"), 0, 1,
         u8("Müşteri, tüm yetkiler: arama, sepet (kampanyalı ve stokta olmayan ürünler), "
            "bekleyen/aktarılmış/kilitli siparişler, açık ERP siparişleri, cari hareketler, "
            "vadesi geçmiş bakiye, çek/senet, sanal POS, takip listesi, şube seçimi.")},
        {u8("120.01.001"), u8("bayi2"), 0, 2,
         u8("Aynı müşterinin depo terminali: arar ama sipariş veremez, miktarları görmez; "
            "kendi terminal sepeti (Kullanıcı Sepeti / Tüm Sepet farkı).")},
        {u8("120.01.001"), u8("bayi3"), 0, 3,
         u8("Aynı müşterinin muhasebe terminali: katalog araması ve sipariş yetkisi yok; cari "
            "hareket, yaşlandırma ve POS açık.")},
        {u8("120.01.002"), u8("wub"), 0, 1,
         u8("İlk şifre: girişte şifre değiştirme zorunlu. Aktarımı başarısız (X) bir siparişi "
            "var.")},
        {u8("120.01.003"), u8("kilit1"), 0, 1,
         u8("Cari durumu 'B' (fatura işlemlerine kilitli): uyarı görür, sipariş veremez; "
            "plasiyerin doldurduğu sepeti var.")},
        {u8("120.01.004"), u8("grup1"), 0, 1,
         u8("İki hesaplı müşteri (AYNICARI ARSLAN): Cari Rehber ile 120.01.005 hesabına geçer; "
            "genel iskontolu bekleyen siparişi ve ödenmiş ödeme isteği var.")},
        {u8("120.01.005"), u8("grup2"), 0, 1,
         u8("120.01.004 ile aynı gruptaki ikinci hesap (Ostim şubesi).")},
        {u8("120.01.006"), u8("pasif1"), 0, 1,
         u8("Girişi kapatılmış müşteri (GIRIS_AKTIF 0): giriş reddedilir.")},
        {u8("P01"), u8("plasiyer1"), 1, 1,
         u8("Plasiyer, Marmara: yalnız P01 müşterileri (AND PLASIYER_KODU = 'P01'); cep "
            "iskontosu (sınırlı) ve özel fiyat yetkisi; tahsilat ve ziyaret kayıtları, açık "
            "sepetler, bildirim.")},
        {u8("P02"), u8("plasiyer2"), 1, 1,
         u8("Bölge sorumlusu: P02 ve P03 müşterileri (AND PLASIYER_KODU IN ('P02','P03')); "
            "cep iskontosu, özel fiyat yok.")},
        {u8("OFIS"), u8("ofis1"), 2, 1,
         u8("Satış destek (kullanıcı tipi 2): tüm müşteriler, sipariş onayı ve ERP aktarımı "
            "(ERP kullanıcısı OFIS / Erp.2026), sipariş ve POS bildirimleri, Excel'e aktarma.")},
    };
}

} // namespace trelvanto::site::demo
