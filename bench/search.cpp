// The catalogue search as the user meets it: the "first screen" of a search (the number of
// products found and the first 100 rows, fully priced, as the grid receives them) for a fixed
// set of realistic searches on a demo site of any size, on SQLite or PostgreSQL. The same
// searches run in the same process through a naive statement (LIKE '%word%' over the folded
// texts, with the pricing join, counting and fetching the first 100) as the baseline.
//
//   bench_search [--backend sqlite|postgres] [--products N] [--customers M] [--site FILE]
//                [--pg "host=... port=... user=... dbname=..."] [--queries FILE] [--cache DIR]
//                [--repeats R] [--baseline-every K] [--clients C] [--pragma "mmap_size=N"]
//                [google benchmark flags]
//
// Besides the demo customer, the first screen is measured for a customer whose price condition
// has its own discount row for every brand of the catalogue (made once in the site, customer
// BENCH-COK), and the rows of a large result are built for it too.
// --clients C: instead of the benchmarks, C client processes (this program again) each build
// their own index, then search the queries at the same moment on the same site; each reports
// its first-screen p50/p99, and the server's CPU (the PostgreSQL processes on this machine,
// from /proc) is given in cores busy over the run.
//
// The site is made once with the demo data of `trelvanto-admin seed` (same seed, same data)
// and kept for later runs: SQLite in --site (default /tmp/trelvanto-bench/site-N.db),
// PostgreSQL in the schema bench_N of the server named by --pg or TRELVANTO_PG. The run ends with
// one line per backend:
//   search backend=sqlite products=... first_p50_ms=... first_p95_ms=... first_p99_ms=...
//   baseline_first_p50_ms=... speedup=... build_ms=... rss_mb=...
//   many_conditions_p50_ms=... many_conditions_p99_ms=... rows_us_per_row=...
//   statement_p50_ms=... statement_p99_ms=... statement_us_per_row=... fresh_minimum_us_per_row=...
// (statement_*: the statement the rows are read with, alone, for the first screens' codes and for
// the large result: the site's own share; fresh_minimum: the least statement for the large
// result's rows, their cards' prices and stock rows alone, which any way of building the rows
// must read from the site), and before it the first screen taken apart in
// search-detail (screen_customer: the customer read, screen_search: the search, screen_rows: the
// rows).
// and, before it, the index build taken apart (search-build: the CPU the first build took in this
// process and in the PostgreSQL server on this machine, each table's read with the work on its
// rows, the index's layout, and the bare reads of the same columns, the site's own floor).
#include "common/TurkishText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "search/CatalogueEngine.h"
#include "search/CatalogueSource.h"
#include "search/Lanes.h"
#include "search/ResultRows.h"
#include "site/SiteConnection.h"
#include "site/SiteSchema.h"
#include "site/demo/DemoSeeder.h"
#include "site/procedures/CatalogueProceduresListe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

using namespace trelvanto;

namespace {

struct Options {
    QString backend = QStringLiteral("sqlite");
    int products = 1'000'000;
    int customers = 5000;
    QString site;
    QString pg;
    QString queries;
    QString cache;
    int repeats = 3;
    int baselineEvery = 1;
    QString pragma;      // SQLite: a PRAGMA run on the bench's connection first (experiments)
    int clients = 0;     // > 0: run that many client processes at once
    bool worker = false; // this process is one of those clients
};

const QString kManyConditions = QStringLiteral("BENCH-COK");

constexpr std::uint32_t kFirstScreen = 100;
constexpr std::uint32_t kLargeResult = 10'000;

// Takes this program's own flags out of argv, leaving Google Benchmark's.
Options parseOptions(int& argc, char** argv) {
    Options o;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString flag = QString::fromLocal8Bit(argv[i]);
        const auto value = [&]() -> QString {
            if (i + 1 >= argc) {
                std::cerr << "missing value after " << argv[i] << "\n";
                std::exit(2);
            }
            return QString::fromLocal8Bit(argv[++i]);
        };
        if (flag == QLatin1String("--backend")) {
            o.backend = value().toLower();
        } else if (flag == QLatin1String("--products")) {
            o.products = value().toInt();
        } else if (flag == QLatin1String("--customers")) {
            o.customers = value().toInt();
        } else if (flag == QLatin1String("--site")) {
            o.site = value();
        } else if (flag == QLatin1String("--pg")) {
            o.pg = value();
        } else if (flag == QLatin1String("--queries")) {
            o.queries = value();
        } else if (flag == QLatin1String("--cache")) {
            o.cache = value();
        } else if (flag == QLatin1String("--repeats")) {
            o.repeats = std::max(1, value().toInt());
        } else if (flag == QLatin1String("--baseline-every")) {
            o.baselineEvery = std::max(1, value().toInt());
        } else if (flag == QLatin1String("--pragma")) {
            o.pragma = value();
        } else if (flag == QLatin1String("--clients")) {
            o.clients = std::max(0, value().toInt());
        } else if (flag == QLatin1String("--client-worker")) {
            o.worker = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    argc = static_cast<int>(rest.size());
    std::copy(rest.begin(), rest.end(), argv);
    if (o.queries.isEmpty()) {
        o.queries =
            QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("queries.txt"));
    }
    if (o.site.isEmpty()) {
        o.site = QStringLiteral("/tmp/trelvanto-bench/site-%1.db").arg(o.products);
    }
    if (o.pg.isEmpty()) {
        o.pg = QString::fromLocal8Bit(qgetenv("TRELVANTO_PG"));
    }
    return o;
}

struct Query {
    QString line;
    site::MatchCriteria criteria; // today is set per search
};

std::vector<Query> readQueries(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::cerr << "cannot read queries from " << file.toStdString() << "\n";
        std::exit(2);
    }
    std::vector<Query> queries;
    QTextStream text(&in);
    while (!text.atEnd()) {
        const QString line = text.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        Query q;
        q.line = line;
        if (line.startsWith(QLatin1String("marka:"))) {
            q.criteria.marka = line.mid(6);
        } else if (line.startsWith(QLatin1String("kategori:"))) {
            q.criteria.anaGrup = line.mid(9);
        } else if (line.startsWith(QLatin1String("altgrup:"))) {
            q.criteria.altGrup1 = line.mid(8);
        } else {
            q.criteria.metin = line;
        }
        queries.push_back(q);
    }
    return queries;
}

std::unique_ptr<db::Database> openBenchSite(const Options& o) {
    db::ConnectionSettings settings;
    if (o.backend == QLatin1String("postgres")) {
        if (o.pg.isEmpty()) {
            std::cerr << "PostgreSQL needs --pg or TRELVANTO_PG\n";
            std::exit(2);
        }
        settings = db::ConnectionSettings::fromPostgresKeywords(o.pg);
        const QString schema = QStringLiteral("bench_%1").arg(o.products);
        db::Database::open(settings)->exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema);
        settings.extraOptions =
            QString(settings.extraOptions + QStringLiteral(" -c search_path=") + schema).trimmed();
    } else {
        settings.backend = db::Backend::SQLite;
        settings.sqliteFile = o.site;
        QDir().mkpath(QFileInfo(o.site).absolutePath());
    }
    settings.applicationName = QStringLiteral("bench_search");
    {
        auto maintenance = site::openSiteForMaintenance(settings);
        site::migrate(*maintenance);
        const qint64 products =
            maintenance->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")).toLongLong();
        if (products == 0) {
            std::cerr << "seeding " << o.products << " products, " << o.customers
                      << " customers...\n";
            site::demo::DemoOptions demo;
            demo.products = o.products;
            demo.customers = o.customers;
            site::demo::seedDemoSite(*maintenance, demo, [](const QString& line) {
                std::cerr << line.toStdString() << "\n";
            });
        } else if (products != o.products) {
            std::cerr << "the site holds " << products << " products, not " << o.products << "\n";
            std::exit(2);
        }
    }
    std::unique_ptr<db::Database> site = site::openSite(settings);
    if (!o.pragma.isEmpty() && site->backend() == db::Backend::SQLite) {
        site->query(QStringLiteral("PRAGMA ") + o.pragma);
    }
    return site;
}

// The customer BENCH-COK with the condition BENCH-COK: a general row and one row of its own for
// every brand of the catalogue, and its own multipliers. Made once, in one transaction.
void ensureManyConditionsCustomer(db::Database& db) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT WHERE CARI_KOD = :K"),
                  {{QStringLiteral("K"), kManyConditions}})
            .toInt() > 0) {
        return;
    }
    db::Transaction transaction(db);
    const db::Params k{{QStringLiteral("K"), kManyConditions}};
    db.exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, kl_carpan, "
                           "kl_iskcarpan) VALUES (:K, 'Çok Koşullu Bayi', :K, 1.25, 0.9)"),
            k);
    db.exec(QStringLiteral("INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ORAN1, ORAN2, ORAN3, "
                           "ORAN4, ORAN5, ORAN6, ORAN7) VALUES (:K, '', 10, 5, 0, 0, 0, 0, 0)"),
            k);
    int n = 0;
    for (const db::Row row : db.query(QStringLiteral(
             "SELECT DISTINCT MARKA FROM TB_STOKSABIT WHERE MARKA IS NOT NULL AND MARKA <> ''"))) {
        db::Params p = k;
        p.set(QStringLiteral("M"), row.text(QStringLiteral("MARKA")));
        p.set(QStringLiteral("R1"), 5 + n % 30);
        p.set(QStringLiteral("R2"), n % 7);
        p.set(QStringLiteral("R3"), n % 3);
        db.exec(QStringLiteral("INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ORAN1, ORAN2, "
                               "ORAN3, ORAN4, ORAN5, ORAN6, ORAN7) "
                               "VALUES (:K, :M, :R1, :R2, :R3, 0, 0, 0, 2.5)"),
                p);
        ++n;
    }
    transaction.commit();
    std::cerr << "customer " << kManyConditions.toStdString() << ": " << n << " brand conditions\n";
}

double rssMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                       .trimmed()
                       .split(' ')
                       .first()
                       .toDouble() /
                   1024.0;
        }
    }
    return 0;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at =
        static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// The naive statement: every word LIKE '%word%' over the folded code, name, manufacturer code
// and brand, the pricing join of ap_Liste, the count and the first 100 rows by code.
std::pair<QString, db::Params> naiveCondition(const Query& q) {
    db::Params params;
    QStringList conditions{QStringLiteral("s.AKTIF = 1")};
    if (!q.criteria.marka.isEmpty()) {
        conditions.append(QStringLiteral("s.MARKA = :MARKA"));
        params.set(QStringLiteral("MARKA"), q.criteria.marka);
    }
    if (!q.criteria.anaGrup.isEmpty()) {
        conditions.append(QStringLiteral("s.KATEGORI_KODU LIKE :ANAGRUP"));
        params.set(QStringLiteral("ANAGRUP"), q.criteria.anaGrup);
    }
    if (!q.criteria.altGrup1.isEmpty()) {
        conditions.append(QStringLiteral("s.KATEGORI_KODU LIKE :ALTGRUP"));
        params.set(QStringLiteral("ALTGRUP"), QString(q.criteria.altGrup1 + QLatin1Char('%')));
    }
    int n = 0;
    for (const QString& word : site::CatalogueMatcher::words(q.criteria.metin)) {
        const QString name = QStringLiteral("W%1").arg(n++);
        QStringList any;
        for (const char* column : {"STOK_KODU", "STOK_ADI", "URETICI_KODU", "MARKA"}) {
            any.append(QStringLiteral("af_EngChange(s.%1, '') LIKE :%2 ESCAPE '\\'")
                           .arg(QLatin1String(column), name));
        }
        conditions.append(QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
        params.set(name,
                   QString(QLatin1Char('%') + db::Dialect::escapeLike(text::searchFold(word)) +
                           QLatin1Char('%')));
    }
    return {conditions.join(QStringLiteral(" AND ")), params};
}

struct Run {
    Options options;
    std::unique_ptr<db::Database> db;
    std::vector<Query> queries;
    QString customer;
    std::unique_ptr<search::CatalogueEngine> engine;
    // The connection's prepared screen statements, kept between searches as the client keeps
    // them.
    std::shared_ptr<search::ScreenStatements> statements;
    double buildMs = 0;
    double buildRssMb = 0; // resident right after the index was built
    // CPU the build took in this process (all threads) and in the machine's PostgreSQL server.
    double buildCpuMs = 0;
    double buildServerCpuMs = 0;
    // The build taken apart: each table's read with the work on its rows, the index laid out,
    // and the same reads with nothing done with the rows (what the site itself costs).
    search::CatalogueReadTimes buildReads;
    double layoutMs = 0;
    search::CatalogueReadTimes bareReads;
    double cacheLoadMs = -1;
    std::vector<double> firstScreen;
    std::vector<double> matchOnly;
    std::vector<double> baseline;
    std::vector<double> manyConditions;
    std::vector<std::uint32_t> found;
    double rowMicros = 0;
    double manyRowMicros = 0;
    // A first screen taken apart: the customer read, the search, the rows.
    std::vector<double> screenCustomer;
    std::vector<double> screenSearch;
    std::vector<double> screenRows;
    // The site's share: the rows' statement alone for the same codes.
    std::vector<double> statementOnly;
    double statementRowMicros = 0;
    double freshMinimumRowMicros = 0; // the cards' prices and stock rows alone
    double rssMb = 0;
    double peakMb = 0;
};

using Ms = std::chrono::duration<double, std::milli>;

// CPU seconds (user + system) of this machine's PostgreSQL server processes.
double serverCpuSeconds() {
    double ticks = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        if (open < 0 || close < open || line.mid(open + 1, close - open - 1) != "postgres")
            continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() > 12) // utime and stime are the 14th and 15th fields of the line
            ticks += fields[11].toDouble() + fields[12].toDouble();
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// CPU seconds (user + system) of this process, all its threads.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_IndexBuild(benchmark::State& state, Run* run) {
    for (auto _ : state) {
        run->engine.reset();
        run->engine = std::make_unique<search::CatalogueEngine>();
        const double cpuBefore = processCpuSeconds();
        const double serverBefore = serverCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        run->engine->prepare(*run->db);
        const double ms = Ms(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        run->buildMs = ms;
        run->buildCpuMs = (processCpuSeconds() - cpuBefore) * 1000.0;
        run->buildServerCpuMs = (serverCpuSeconds() - serverBefore) * 1000.0;
    }
    run->buildRssMb = rssMegabytes("VmRSS:");
    state.counters["products"] = run->engine->status().products;
    state.counters["index_MB"] = static_cast<double>(run->engine->status().indexBytes) / 1048576.0;
}

void BM_IndexBuildPhases(benchmark::State& state, Run* run) {
    for (auto _ : state) {
        run->bareReads = search::readCatalogueBare(*run->db);
        search::Lanes lanes(search::Lanes::defaultLanes());
        const auto start = std::chrono::steady_clock::now();
        {
            search::CatalogueIndex::Builder builder;
            search::loadCatalogue(*run->db, builder, &run->buildReads);
            const auto layout = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(builder.finish(&lanes));
            run->layoutMs = Ms(std::chrono::steady_clock::now() - layout).count();
        }
        state.SetIterationTime(Ms(std::chrono::steady_clock::now() - start).count() / 1000.0);
    }
    state.counters["oem_ms"] = run->buildReads.oemMs;
    state.counters["vehicles_ms"] = run->buildReads.vehiclesMs;
    state.counters["products_ms"] = run->buildReads.productsMs;
    state.counters["layout_ms"] = run->layoutMs;
    state.counters["bare_read_ms"] =
        run->bareReads.oemMs + run->bareReads.vehiclesMs + run->bareReads.productsMs;
}

void BM_CacheLoad(benchmark::State& state, Run* run) {
    search::EngineOptions options;
    options.cacheFolder = run->options.cache;
    search::CatalogueEngine(options).rebuild(*run->db); // writes the file
    for (auto _ : state) {
        search::CatalogueEngine loaded(options);
        const auto start = std::chrono::steady_clock::now();
        loaded.prepare(*run->db);
        const double ms = Ms(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        run->cacheLoadMs = ms;
        if (!loaded.status().loadedFromCache) {
            state.SkipWithError("the saved index was not used");
        }
    }
}

// A search as the catalogue page makes it: `rows`, when given, is the screen's rows object, made
// just before (today and the change log come from its read).
search::MatchList searchOnce(Run* run, const Query& q, const QDate& today,
                             const search::ResultRows* rows = nullptr) {
    if (!run->engine) { // index_build was filtered out
        run->engine = std::make_unique<search::CatalogueEngine>();
    }
    site::MatchCriteria criteria = q.criteria;
    criteria.today = today;
    return run->engine->search(*run->db, criteria, rows ? &rows->changeLog() : nullptr);
}

// One first screen as the grid gets it: the customer's rows object, the search, 100 rows.
double firstScreenMs(Run* run, const Query& q, const QString& customer, std::uint32_t* found) {
    const auto start = std::chrono::steady_clock::now();
    search::ResultRows rows(*run->db, customer, false, false, run->statements);
    const search::MatchList hits = searchOnce(run, q, rows.today(), &rows);
    const db::RecordSet screen = rows.recordSet(hits.codes(0, kFirstScreen));
    const double ms = Ms(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(screen);
    if (found) {
        *found = hits.size();
    }
    return ms;
}

void BM_FirstScreenManyConditions(benchmark::State& state, Run* run) {
    std::size_t i = 0;
    run->manyConditions.clear();
    for (auto _ : state) {
        const double ms =
            firstScreenMs(run, run->queries[i++ % run->queries.size()], kManyConditions, nullptr);
        state.SetIterationTime(ms / 1000.0);
        run->manyConditions.push_back(ms);
    }
    state.counters["p50_ms"] = percentile(run->manyConditions, 50);
    state.counters["p99_ms"] = percentile(run->manyConditions, 99);
}

void BM_FirstScreen(benchmark::State& state, Run* run) {
    std::size_t i = 0;
    // One pass to warm the site's pages, not measured.
    for (const Query& q : run->queries) {
        search::ResultRows rows(*run->db, run->customer, false, false, run->statements);
        benchmark::DoNotOptimize(
            rows.recordSet(searchOnce(run, q, rows.today(), &rows).codes(0, kFirstScreen)));
    }
    run->firstScreen.clear();
    run->screenCustomer.clear();
    run->screenSearch.clear();
    run->screenRows.clear();
    run->found.assign(run->queries.size(), 0);
    for (auto _ : state) {
        const Query& q = run->queries[i % run->queries.size()];
        const auto start = std::chrono::steady_clock::now();
        search::ResultRows rows(*run->db, run->customer, false, false, run->statements);
        const auto read = std::chrono::steady_clock::now();
        const search::MatchList hits = searchOnce(run, q, rows.today(), &rows);
        const auto searched = std::chrono::steady_clock::now();
        const db::RecordSet screen = rows.recordSet(hits.codes(0, kFirstScreen));
        const auto end = std::chrono::steady_clock::now();
        const double ms = Ms(end - start).count();
        benchmark::DoNotOptimize(screen);
        state.SetIterationTime(ms / 1000.0);
        run->firstScreen.push_back(ms);
        run->screenCustomer.push_back(Ms(read - start).count());
        run->screenSearch.push_back(Ms(searched - read).count());
        run->screenRows.push_back(Ms(end - searched).count());
        run->found[i % run->queries.size()] = hits.size();
        ++i;
    }
    run->rssMb = rssMegabytes("VmRSS:");
    run->peakMb = rssMegabytes("VmHWM:");
    state.counters["p50_ms"] = percentile(run->firstScreen, 50);
    state.counters["p95_ms"] = percentile(run->firstScreen, 95);
    state.counters["p99_ms"] = percentile(run->firstScreen, 99);
}

void BM_MatchOnly(benchmark::State& state, Run* run) {
    std::size_t i = 0;
    const QDate today = site::databaseToday(*run->db);
    run->matchOnly.clear();
    for (auto _ : state) {
        const Query& q = run->queries[i++ % run->queries.size()];
        const auto start = std::chrono::steady_clock::now();
        const search::MatchList hits = searchOnce(run, q, today);
        const double ms = Ms(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(hits.size());
        state.SetIterationTime(ms / 1000.0);
        run->matchOnly.push_back(ms);
    }
    state.counters["p50_ms"] = percentile(run->matchOnly, 50);
    state.counters["p99_ms"] = percentile(run->matchOnly, 99);
}

void BM_LargeResultRows(benchmark::State& state, Run* run, bool manyConditions) {
    Query all;
    all.criteria.metin = QStringLiteral("a");
    search::ResultRows rows(*run->db, manyConditions ? kManyConditions : run->customer, false,
                            false, run->statements);
    const search::MatchList hits = searchOnce(run, all, rows.today());
    const QStringList codes = hits.codes(0, kLargeResult);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<QVariantList> built = rows.rows(codes);
        const double ms = Ms(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(built.size());
        state.SetIterationTime(ms / 1000.0);
        (manyConditions ? run->manyRowMicros : run->rowMicros) =
            ms * 1000.0 / static_cast<double>(std::max<qsizetype>(1, codes.size()));
    }
    state.counters["rows"] = static_cast<double>(codes.size());
    state.counters["us_per_row"] = manyConditions ? run->manyRowMicros : run->rowMicros;
}

// The site's own share of a first screen: for the first screen's codes of every query, in the
// order first_screen takes them, the statement the rows are read with, run with nothing made of
// its values.
void BM_ScreenStatement(benchmark::State& state, Run* run) {
    search::ResultRows rows(*run->db, run->customer, false, false, run->statements);
    std::vector<QStringList> screens;
    for (const Query& q : run->queries) {
        screens.push_back(searchOnce(run, q, rows.today(), &rows).codes(0, kFirstScreen));
        benchmark::DoNotOptimize(rows.readBare(screens.back())); // warms as first_screen does
    }
    run->statementOnly.clear();
    std::size_t i = 0;
    for (auto _ : state) {
        const QStringList& codes = screens[i++ % screens.size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rows.readBare(codes));
        const double ms = Ms(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        run->statementOnly.push_back(ms);
    }
    state.counters["p50_ms"] = percentile(run->statementOnly, 50);
    state.counters["p99_ms"] = percentile(run->statementOnly, 99);
}

// The rows of a large result read from the site by `read` alone, nothing made of them; the time
// per row goes to `perRow`.
void largeResultRead(benchmark::State& state, Run* run,
                     std::size_t (search::ResultRows::*read)(const QStringList&), double& perRow) {
    Query all;
    all.criteria.metin = QStringLiteral("a");
    search::ResultRows rows(*run->db, run->customer, false, false, run->statements);
    const QStringList codes = searchOnce(run, all, rows.today()).codes(0, kLargeResult);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize((rows.*read)(codes));
        const double ms = Ms(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        perRow = ms * 1000.0 / static_cast<double>(std::max<qsizetype>(1, codes.size()));
    }
    state.counters["us_per_row"] = perRow;
}

// The statement alone for the rows of a large result.
void BM_LargeResultStatement(benchmark::State& state, Run* run) {
    largeResultRead(state, run, &search::ResultRows::readBare, run->statementRowMicros);
}

// The least statement for the same rows: only the cards' prices and the stock rows, which any
// way of building the rows must read fresh from the site.
void BM_LargeResultFreshMinimum(benchmark::State& state, Run* run) {
    largeResultRead(state, run, &search::ResultRows::readFreshMinimum, run->freshMinimumRowMicros);
}

void BM_Baseline(benchmark::State& state, Run* run) {
    std::size_t i = 0;
    const QString select = site::listeSelectSql(false);
    run->baseline.clear();
    for (auto _ : state) {
        const Query& q = run->queries[(i++ * static_cast<std::size_t>(run->options.baselineEvery)) %
                                      run->queries.size()];
        const auto start = std::chrono::steady_clock::now();
        const QDate today = site::databaseToday(*run->db);
        const site::ListeCustomer customer =
            site::readListeCustomer(*run->db, run->customer, false);
        auto [condition, params] = naiveCondition(q);
        const QVariant count = run->db->scalar(
            QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT s WHERE ") + condition, params);
        for (const db::Param& p : site::listeSelectParams(run->customer, customer, today)) {
            params.set(p.name, p.value);
        }
        const db::RecordSet screen = run->db->query(
            select + condition + QStringLiteral(" ORDER BY s.STOK_KODU LIMIT 100"), params);
        const double ms = Ms(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(screen);
        state.SetIterationTime(ms / 1000.0);
        run->baseline.push_back(ms);
    }
    state.counters["p50_ms"] = percentile(run->baseline, 50);
}

// One client of --clients: builds its index, says "ready", waits for the go on stdin, then
// searches every query `repeats` times and reports its first-screen figures.
int runWorker(Run& run) {
    run.engine = std::make_unique<search::CatalogueEngine>();
    run.engine->prepare(*run.db);
    for (const Query& q : run.queries) // warm, not measured
        firstScreenMs(&run, q, run.customer, nullptr);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    std::vector<double> times;
    for (int r = 0; r < run.options.repeats; ++r)
        for (const Query& q : run.queries)
            times.push_back(firstScreenMs(&run, q, run.customer, nullptr));
    std::printf("client first_p50_ms=%.3f first_p99_ms=%.3f screens=%zu\n", percentile(times, 50),
                percentile(times, 99), times.size());
    std::fflush(stdout);
    std::getline(std::cin, go); // stays connected until told, so the server's CPU can be read
    return 0;
}

// --clients: starts the clients, lets them go at once, and reports each and the server's CPU.
int runClients(const Options& options, int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    arguments << QStringLiteral("--backend") << options.backend << QStringLiteral("--products")
              << QString::number(options.products) << QStringLiteral("--site") << options.site
              << QStringLiteral("--queries") << options.queries << QStringLiteral("--repeats")
              << QString::number(options.repeats) << QStringLiteral("--client-worker");
    if (!options.pg.isEmpty())
        arguments << QStringLiteral("--pg") << options.pg;
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int c = 0; c < options.clients; ++c) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(), arguments);
        clients.push_back(std::move(process));
    }
    for (auto& client : clients) {
        while (!client->canReadLine())
            if (!client->waitForReadyRead(600000))
                return 1;
        client->readLine(); // "ready"
    }
    const double cpuBefore = serverCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto& client : clients)
        client->write("go\n");
    for (auto& client : clients) // sent now, not when each is next looked at
        client->waitForBytesWritten(10000);
    QList<QByteArray> results;
    for (auto& client : clients) {
        while (!client->canReadLine())
            if (!client->waitForReadyRead(600000))
                return 1;
        results.append(client->readLine().trimmed());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = serverCpuSeconds() - cpuBefore;
    for (auto& client : clients) {
        client->write("quit\n");
        client->waitForFinished(-1);
    }
    std::vector<double> p50s;
    std::vector<double> p99s;
    for (std::size_t c = 0; c < clients.size(); ++c) {
        const QByteArray& line = results.at(static_cast<qsizetype>(c));
        std::printf("search-client backend=%s client=%zu %s\n",
                    options.backend.toUtf8().constData(), c + 1, line.constData());
        for (const QByteArray& field : line.split(' ')) {
            if (field.startsWith("first_p50_ms="))
                p50s.push_back(field.mid(13).toDouble());
            if (field.startsWith("first_p99_ms="))
                p99s.push_back(field.mid(13).toDouble());
        }
    }
    std::printf("search-clients backend=%s products=%d clients=%d wall_s=%.1f "
                "worst_client_p50_ms=%.3f worst_client_p99_ms=%.3f server_cpu_s=%.1f "
                "server_cores_busy=%.2f\n",
                options.backend.toUtf8().constData(), options.products, options.clients, seconds,
                p50s.empty() ? 0.0 : *std::max_element(p50s.begin(), p50s.end()),
                p99s.empty() ? 0.0 : *std::max_element(p99s.begin(), p99s.end()), cpu,
                seconds > 0 ? cpu / seconds : 0.0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Options options = parseOptions(argc, argv);
    if (options.clients > 0 && !options.worker) {
        openBenchSite(options); // seeded once, before the clients start
        return runClients(options, argc, argv);
    }
    benchmark::Initialize(&argc, argv);

    Run run;
    run.options = options;
    run.queries = readQueries(options.queries);
    run.db = openBenchSite(options);
    run.statements = std::make_shared<search::ScreenStatements>();
    for (const site::demo::DemoUser& user : site::demo::demoUsers()) {
        if (user.kind == 0) {
            run.customer = user.code;
            break;
        }
    }
    if (options.worker) {
        return runWorker(run);
    }
    ensureManyConditionsCustomer(*run.db);
    const std::string backend =
        options.backend == QLatin1String("postgres") ? "postgres" : "sqlite";
    const auto queries = static_cast<benchmark::IterationCount>(run.queries.size());

    benchmark::RegisterBenchmark(("index_build/" + backend).c_str(), BM_IndexBuild, &run)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("index_build_phases/" + backend).c_str(), BM_IndexBuildPhases,
                                 &run)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    if (!options.cache.isEmpty()) {
        benchmark::RegisterBenchmark(("index_cache_load/" + backend).c_str(), BM_CacheLoad, &run)
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("first_screen/" + backend).c_str(), BM_FirstScreen, &run)
        ->Iterations(queries * options.repeats)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("match_only/" + backend).c_str(), BM_MatchOnly, &run)
        ->Iterations(queries * options.repeats)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("first_screen_many_conditions/" + backend).c_str(),
                                 BM_FirstScreenManyConditions, &run)
        ->Iterations(queries * options.repeats)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("large_result_rows/" + backend).c_str(), BM_LargeResultRows, &run,
                                 false)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("large_result_rows_many_conditions/" + backend).c_str(),
                                 BM_LargeResultRows, &run, true)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("screen_statement/" + backend).c_str(), BM_ScreenStatement, &run)
        ->Iterations(queries * options.repeats)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("large_result_statement/" + backend).c_str(),
                                 BM_LargeResultStatement, &run)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("large_result_fresh_minimum/" + backend).c_str(),
                                 BM_LargeResultFreshMinimum, &run)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("baseline_first_screen/" + backend).c_str(), BM_Baseline, &run)
        ->Iterations(std::max<benchmark::IterationCount>(1, queries / options.baselineEvery))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::uint32_t empty = 0;
    for (std::uint32_t n : run.found) {
        empty += n == 0 ? 1 : 0;
    }
    const double p50 = percentile(run.firstScreen, 50);
    const double baseline50 = percentile(run.baseline, 50);
    std::printf("search-detail backend=%s queries=%zu found_none=%u match_p50_ms=%.3f "
                "match_p99_ms=%.3f rows_us_per_row=%.2f cache_load_ms=%.1f peak_rss_mb=%.1f "
                "baseline_p95_ms=%.1f screen_customer_p50_ms=%.3f screen_search_p50_ms=%.3f "
                "screen_search_p99_ms=%.3f screen_rows_p50_ms=%.3f screen_rows_p99_ms=%.3f\n",
                backend.c_str(), run.queries.size(), empty, percentile(run.matchOnly, 50),
                percentile(run.matchOnly, 99), run.rowMicros, run.cacheLoadMs, run.peakMb,
                percentile(run.baseline, 95), percentile(run.screenCustomer, 50),
                percentile(run.screenSearch, 50), percentile(run.screenSearch, 99),
                percentile(run.screenRows, 50), percentile(run.screenRows, 99));
    const search::CatalogueReadTimes& r = run.buildReads;
    const search::CatalogueReadTimes& bare = run.bareReads;
    std::printf("search-build backend=%s build_ms=%.0f build_cpu_ms=%.0f build_server_cpu_ms=%.0f "
                "build_rss_mb=%.0f oem_ms=%.0f "
                "vehicles_ms=%.0f products_ms=%.0f layout_ms=%.0f bare_oem_ms=%.0f "
                "bare_vehicles_ms=%.0f bare_products_ms=%.0f bare_read_ms=%.0f bare_mb=%.0f\n",
                backend.c_str(), run.buildMs, run.buildCpuMs, run.buildServerCpuMs,
                run.buildRssMb, r.oemMs, r.vehiclesMs, r.productsMs,
                run.layoutMs, bare.oemMs, bare.vehiclesMs, bare.productsMs,
                bare.oemMs + bare.vehiclesMs + bare.productsMs,
                static_cast<double>(bare.bytes) / 1048576.0);
    std::printf("search backend=%s products=%d first_p50_ms=%.3f first_p95_ms=%.3f "
                "first_p99_ms=%.3f baseline_first_p50_ms=%.1f speedup=%.0f build_ms=%.0f "
                "rss_mb=%.0f many_conditions_p50_ms=%.3f many_conditions_p99_ms=%.3f "
                "rows_us_per_row=%.2f many_conditions_rows_us_per_row=%.2f "
                "statement_p50_ms=%.3f statement_p99_ms=%.3f statement_us_per_row=%.2f "
                "fresh_minimum_us_per_row=%.2f\n",
                backend.c_str(), options.products, p50, percentile(run.firstScreen, 95),
                percentile(run.firstScreen, 99), baseline50, p50 > 0 ? baseline50 / p50 : 0.0,
                run.buildMs, run.rssMb, percentile(run.manyConditions, 50),
                percentile(run.manyConditions, 99), run.rowMicros, run.manyRowMicros,
                percentile(run.statementOnly, 50), percentile(run.statementOnly, 99),
                run.statementRowMicros, run.freshMinimumRowMicros);
    return 0;
}
