// The cost of the row-level security of the customer tables on PostgreSQL: the workstations'
// role, signed in as one customer of a site with 300 customers' baskets, orders and stock
// movements, lists the 200 products of a brand with its prices and purchase marks (ap_Liste),
// reads its 200-line basket (ap_Sepet) and places it (ap_SiparisKaydetDepo), with the policies on
// and off in alternate rounds of the same run. The ratio (on / off) is what matters.
// Needs TRELVANTO_PG (the owner's login) and TRELVANTO_PG_CLIENT_ROLE (scripts/pg-throwaway.sh).
#include "db/Database.h"
#include "db/Transaction.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "site/schema/ClientAccess.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

using trelvanto::db::ConnectionSettings;
using trelvanto::db::Database;

// This is both the number of products seeded and the number of lines in the customer's basket.
constexpr int kLines = 200;
constexpr int kCustomers = 300;
// Equals customerCode(1). The seed leaves this exact code out of the other customers' basket rows.
const QString kCustomer = QStringLiteral("120.01.0001");

QString productCode(int i) {
    return QStringLiteral("B-%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Four-digit padding: c = 1 gives "120.01.0001" and c = 300 gives "120.01.0300".
QString customerCode(int i) {
    return QStringLiteral("120.01.%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Holds the owner connection, which seeds the data and switches the policies, and the client
// connection, which signs in as the workstations' role. The destructor closes the client first,
// then resets the search path to public and drops the whole schema with CASCADE.
struct Site {
    std::unique_ptr<Database> owner;
    std::unique_ptr<Database> client;
    QString schema;
    ~Site() {
        client.reset();
        if (owner)
            owner->execScript(
                QStringLiteral("SET search_path = public; DROP SCHEMA %1 CASCADE").arg(schema));
    }
};

// Everything is seeded in one transaction. Customers 1 to 300 all share condition K1, and the 200
// products are all BOSCH. The bulk rows for the other customers are written by set-based
// statements, and ANALYZE then gathers statistics on the filled tables.
void seed(Database& db) {
    trelvanto::db::Transaction seed(db);
    for (int c = 1; c <= kCustomers; ++c)
        db.exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU) "
                               "VALUES (:C, :C, 'K1')"),
                {{QStringLiteral("C"), customerCode(c)}});
    db.exec(QStringLiteral("INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ORAN1) VALUES "
                           "('K1', 'BOSCH', 10)"));
    for (int i = 0; i < kLines; ++i)
        db.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, "
                               "SATIS_FIAT1, KDV_ORANI) VALUES (:S, :S, 'BOSCH', :F, 20)"),
                {{QStringLiteral("S"), productCode(i)}, {QStringLiteral("F"), 10.0 + i}});
    // The other customers' baskets and orders: what the policies filter out.
    db.execScript(QStringLiteral(
        "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, terminal_no, kayit_id) "
        "SELECT c.CARI_KOD, s.STOK_KODU, 1, 1, c.CARI_KOD FROM TB_CARISABIT c CROSS JOIN "
        "(SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 50) s "
        "WHERE c.CARI_KOD <> '120.01.0001';"
        "INSERT INTO tb_siparis (cari_kodu, onaylanmis) SELECT c.CARI_KOD, 'E' FROM "
        "TB_CARISABIT c CROSS JOIN generate_series(1, 10);"
        "INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar) "
        "SELECT o.siparis_no, o.cari_kodu, s.STOK_KODU, 1 FROM tb_siparis o CROSS JOIN "
        "(SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 20) s;"
        // every customer bought 50 of the products twice this year: the purchase marks
        "INSERT INTO TBLSTHAR (STOK_KODU, STHAR_TARIH, STHAR_GCKOD, STHAR_FTIRSIP, "
        "STHAR_GCMIK, STHAR_NF, STHAR_ACIKLAMA, STHAR_CARIKOD) SELECT s.STOK_KODU, "
        "CURRENT_DATE - g, 'C', '1', 1, 10, c.CARI_KOD, c.CARI_KOD FROM TB_CARISABIT c CROSS JOIN "
        "(SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 50) s CROSS JOIN "
        "generate_series(0, 1) g;"
        "ANALYZE"));
    seed.commit();
}

// Returns nullptr when either environment variable is missing or blank, or when the session cannot
// be attached; the benchmark then skips.
std::unique_ptr<Site> openSite() {
    const QByteArray server = qgetenv("TRELVANTO_PG");
    const QString role = QString::fromUtf8(qgetenv("TRELVANTO_PG_CLIENT_ROLE")).trimmed();
    if (server.trimmed().isEmpty() || role.isEmpty())
        return nullptr;
    auto site = std::make_unique<Site>();
    ConnectionSettings settings =
        ConnectionSettings::fromPostgresKeywords(QString::fromUtf8(server));
    // A random 64-bit number written in base 36 gives each run a schema of its own.
    site->schema =
        QStringLiteral("bench_rls_%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
    // The schema is created on a separate short-lived connection, before search_path is added to
    // the settings that every later connection uses.
    Database::open(settings)->exec(QStringLiteral("CREATE SCHEMA ") + site->schema);
    settings.extraOptions =
        QString(settings.extraOptions + QStringLiteral(" -c search_path=") + site->schema)
            .trimmed();
    site->owner = Database::open(settings, trelvanto::site::siteProcedures());
    trelvanto::site::migrate(*site->owner);
    trelvanto::site::registerSiteFunctions(*site->owner);
    seed(*site->owner);
    // Access for the client role is granted only after the seed, once the tables and their rows
    // exist.
    trelvanto::site::grantClientAccess(*site->owner, role);
    // A session for the customer, as its sign-in would open it, taken over by the client.
    const QString token = QStringLiteral("bench%1").arg(QRandomGenerator::global()->generate64());
    site->owner->exec(QStringLiteral("INSERT INTO TB_OTURUMANAHTAR (ANAHTAR, KOD, TERMINAL) "
                                     "VALUES (:T, :K, 1)"),
                      {{QStringLiteral("T"), token}, {QStringLiteral("K"), kCustomer}});
    // The identity rows of the session are copied from site_identity_for for the same customer and
    // the same token.
    site->owner->exec(QStringLiteral("INSERT INTO tb_oturumkimlik (anahtar, tur, kod, tumu, "
                                     "hesaplar) SELECT :T, i.tur, :K, i.tumu, i.hesaplar FROM "
                                     "site_identity_for(false, :K) i"),
                      {{QStringLiteral("T"), token}, {QStringLiteral("K"), kCustomer}});
    // The client differs from the owner only in its user, so it keeps the same server and search
    // path.
    ConnectionSettings client = settings;
    client.user = role;
    site->client = Database::open(client, trelvanto::site::siteProcedures());
    trelvanto::site::registerSiteFunctions(*site->client);
    // Returning here destroys the half-built Site, whose destructor still drops the schema.
    if (!trelvanto::site::attachSession(*site->client, token))
        return nullptr;
    return site;
}

// Switches row-level security for all six tables through the owner connection. The benchmark calls
// this between PauseTiming and ResumeTiming.
void setPolicies(Database& owner, bool on) {
    for (const char* table : {"tb_sepet", "tb_siparis", "tb_siparisdetay", "tblsthar",
                              "tb_carisabit", "tb_kosuliskonto"})
        owner.execScript(QStringLiteral("ALTER TABLE %1 %2 ROW LEVEL SECURITY")
                             .arg(QString::fromLatin1(table),
                                  on ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE")));
}

// Runs through the client connection, so when the policies are on, these inserts also pass through
// them. Quantity 2, with the salesperson flag 'H'.
void fillBasket(Database& db) {
    trelvanto::db::Transaction fill(db);
    for (int i = 0; i < kLines; ++i)
        db.exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                               "terminal_no, kayit_id) VALUES (:C, :S, 2, 'H', 1, :C)"),
                {{QStringLiteral("C"), kCustomer}, {QStringLiteral("S"), productCode(i)}});
    fill.commit();
}

// Built once and shared by the basket read and the placement, so both calls name the same
// customer, terminal and flags.
const trelvanto::db::Params& basketParams() {
    static const trelvanto::db::Params params{
        {QStringLiteral("CARIKOD"), kCustomer},
        {QStringLiteral("PLASIYERMI"), QStringLiteral("H")},
        {QStringLiteral("PLASIYERKODU"), QString()},
        {QStringLiteral("TERMINALNO"), 1},
        {QStringLiteral("TUMU"), true},
        {QStringLiteral("SIPARISNOT"), QString()},
        {QStringLiteral("SEVKTIPI"), QString()},
        {QStringLiteral("SEVKFIRMA"), QStringLiteral("KARGO")},
        {QStringLiteral("GONDERENID"), kCustomer},
        {QStringLiteral("NAKLIYE"), false},
        {QStringLiteral("SUBEKODU"), QStringLiteral("1")},
        {QStringLiteral("DEPOKODU"), QStringLiteral("1")}};
    return params;
}

struct Round {
    qint64 list = 0;
    qint64 read = 0;
    qint64 place = 0;
};

// One round: the brand's product list, the basket read and the placement, in nanoseconds.
Round round(Database& client) {
    // Each round's placement empties the basket, so it is refilled first. The refill is outside
    // the three timers, though the framework's own time includes it.
    fillBasket(client);
    Round out;
    QElapsedTimer timer;
    timer.start();
    client.call(QStringLiteral("ap_Liste"), {{QStringLiteral("CARIKOD"), kCustomer},
                                             {QStringLiteral("ISPLASIYER"), false},
                                             {QStringLiteral("MARKA"), QStringLiteral("BOSCH")}});
    // Nanoseconds are kept; the conversion to milliseconds happens only in the counters.
    out.list = timer.nsecsElapsed();
    timer.restart();
    client.call(QStringLiteral("ap_Sepet"), basketParams());
    out.read = timer.nsecsElapsed();
    timer.restart();
    client.call(QStringLiteral("ap_SiparisKaydetDepo"), basketParams());
    out.place = timer.nsecsElapsed();
    return out;
}

void BM_RowSecurityBasketAndPlacement(benchmark::State& state) {
    const std::unique_ptr<Site> site = openSite();
    if (!site) {
        state.SkipWithError("TRELVANTO_PG and TRELVANTO_PG_CLIENT_ROLE are needed");
        return;
    }
    qint64 list[2] = {0, 0}, read[2] = {0, 0}, place[2] = {0, 0}, rounds = 0;
    // The warm-up round is neither timed nor counted, and it runs with whatever policy state
    // grantClientAccess left.
    round(*site->client); // warm-up
    for (auto _ : state) {
        // Index 0 collects the rounds with the policies off and index 1 those with them on; each
        // iteration runs both, in that order.
        for (int on = 0; on < 2; ++on) {
            state.PauseTiming();
            setPolicies(*site->owner, on == 1);
            state.ResumeTiming();
            const Round r = round(*site->client);
            list[on] += r.list;
            read[on] += r.read;
            place[on] += r.place;
        }
        ++rounds;
    }
    // Gives the average per round in milliseconds. For example, 15 rounds totalling 3e9 ns give
    // 200 ms.
    const auto ms = [&](qint64 total) {
        return static_cast<double>(total) / static_cast<double>(rounds) / 1e6;
    };
    state.counters["list_off_ms"] = ms(list[0]);
    state.counters["list_on_ms"] = ms(list[1]);
    // The ratios divide totals over the same number of rounds, so they equal on/off of the
    // averages.
    state.counters["list_ratio"] = static_cast<double>(list[1]) / static_cast<double>(list[0]);
    state.counters["basket_off_ms"] = ms(read[0]);
    state.counters["basket_on_ms"] = ms(read[1]);
    state.counters["basket_ratio"] = static_cast<double>(read[1]) / static_cast<double>(read[0]);
    state.counters["place_off_ms"] = ms(place[0]);
    state.counters["place_on_ms"] = ms(place[1]);
    state.counters["place_ratio"] = static_cast<double>(place[1]) / static_cast<double>(place[0]);
}
// Fifteen iterations make thirty timed rounds, fifteen per policy state. rounds is never zero
// unless the site was missing, in which case the function returned before computing any counters.
BENCHMARK(BM_RowSecurityBasketAndPlacement)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
