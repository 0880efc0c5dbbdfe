// Placing an order from a 200-line basket (ap_SiparisKaydetDepo: pricing every line, writing
// the order and its lines, removing the lines from the basket, one transaction) against the
// plain cost of writing the same order header and 200 lines in one transaction, measured in
// the same run on the same SQLite site. The ratio is what matters.
#include "db/Database.h"
#include "db/Transaction.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using trelvanto::db::Database;
using trelvanto::db::Params;

constexpr int kLines = 200;

// Pads the number to four digits, so i = 7 gives "B-0007", and the codes sort in the same order as
// i.
QString productCode(int i) {
    return QStringLiteral("B-%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Builds a fresh SQLite site inside dir: it migrates the schema and registers the site functions,
// then seeds one customer on condition K1, a 10% BOSCH discount row and kLines BOSCH products in a
// single transaction. The database file lives in dir, so dir must outlive the returned connection.
std::unique_ptr<Database> openSite(const QTemporaryDir& dir) {
    trelvanto::db::ConnectionSettings settings;
    settings.sqliteFile = dir.filePath(QStringLiteral("site.db"));
    auto db = Database::open(settings, trelvanto::site::siteProcedures());
    trelvanto::site::migrate(*db);
    trelvanto::site::registerSiteFunctions(*db);
    trelvanto::db::Transaction seed(*db);
    db->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU) VALUES "
                            "('120.01.001', 'Ünlü Oto', 'K1')"));
    db->exec(QStringLiteral("INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ORAN1) VALUES "
                            "('K1', 'BOSCH', 10)"));
    // Prices run from 10.0 for B-0000 to 209.0 for B-0199, and the KDV rate is 20.
    for (int i = 0; i < kLines; ++i)
        db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, "
                                "SATIS_FIAT1, KDV_ORANI) VALUES (:S, :S, 'BOSCH', :F, 20)"),
                 {{QStringLiteral("S"), productCode(i)}, {QStringLiteral("F"), 10.0 + i}});
    seed.commit();
    return db;
}

// Puts every product into the customer's basket with quantity 2, for salesperson P01 on terminal
// 1, in one transaction. It must run before each placeOnce, because the placement empties the
// basket.
void fillBasket(Database& db) {
    trelvanto::db::Transaction fill(db);
    for (int i = 0; i < kLines; ++i)
        db.exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                               "plasiyer_kodu, terminal_no, kayit_id) VALUES ('120.01.001', :S, "
                               "2, 'E', 'P01', 1, 'P01')"),
                {{QStringLiteral("S"), productCode(i)}});
    fill.commit();
}

// Only the procedure call is timed. The customer, salesperson flag and code, and terminal match
// the basket rows that fillBasket writes.
qint64 placeOnce(Database& db) {
    QElapsedTimer timer;
    timer.start();
    db.call(QStringLiteral("ap_SiparisKaydetDepo"),
            {{QStringLiteral("CARIKOD"), QStringLiteral("120.01.001")},
             {QStringLiteral("PLASIYERMI"), QStringLiteral("E")},
             {QStringLiteral("PLASIYERKODU"), QStringLiteral("P01")},
             {QStringLiteral("TERMINALNO"), 1},
             {QStringLiteral("TUMU"), true},
             {QStringLiteral("SIPARISNOT"), QString()},
             {QStringLiteral("SEVKTIPI"), QString()},
             {QStringLiteral("SEVKFIRMA"), QStringLiteral("KARGO")},
             {QStringLiteral("GONDERENID"), QStringLiteral("P01")},
             {QStringLiteral("NAKLIYE"), false},
             {QStringLiteral("SUBEKODU"), QStringLiteral("1")},
             {QStringLiteral("DEPOKODU"), QStringLiteral("1")}});
    return timer.nsecsElapsed();
}

// The same order written plainly: a header and 200 lines, one transaction.
qint64 plainOnce(Database& db) {
    QElapsedTimer timer;
    timer.start();
    trelvanto::db::Transaction write(db);
    // The insert hands back the new order number, and every detail line below refers to it.
    const int no = db.query(QStringLiteral("INSERT INTO tb_siparis (cari_kodu) VALUES "
                                           "('120.01.001') RETURNING siparis_no"))
                       .row(0)
                       .toInt(QStringLiteral("siparis_no"));
    // No pricing is done: the list price is written as the net price too, with quantity 2 as in
    // the basket.
    for (int i = 0; i < kLines; ++i)
        db.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, "
                               "liste_fiat, netfiyat) VALUES (:N, :S, 2, :F, :F)"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("S"), productCode(i)},
                 {QStringLiteral("F"), 10.0 + i}});
    write.commit();
    return timer.nsecsElapsed();
}

void BM_Placement200Lines(benchmark::State& state) {
    QTemporaryDir dir;
    auto db = openSite(dir);
    qint64 placement = 0, plain = 0, rounds = 0;
    for (auto _ : state) {
        // The plain write and the basket refill are kept out of the framework's own time, which
        // then counts only the placement. The plain write still has its own timer.
        state.PauseTiming();
        plain += plainOnce(*db);
        fillBasket(*db);
        state.ResumeTiming();
        placement += placeOnce(*db);
        ++rounds;
    }
    // Averaged per round in milliseconds. For example, 20 rounds totalling 4e9 ns give 200 ms.
    state.counters["placement_ms"] =
        static_cast<double>(placement) / static_cast<double>(rounds) / 1e6;
    state.counters["plain_ms"] = static_cast<double>(plain) / static_cast<double>(rounds) / 1e6;
    // Both totals cover the same rounds, so this equals the ratio of the two averages. Orders from
    // both paths pile up in the same site across the rounds.
    state.counters["ratio"] = static_cast<double>(placement) / static_cast<double>(plain);
}
// The iteration count is fixed, so rounds is always 20 and the divisions above never divide by
// zero.
BENCHMARK(BM_Placement200Lines)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
