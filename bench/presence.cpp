// A busy morning at the presence service: N workstations (default 2,000; --clients N) are
// connected, identify at once and later leave at once. Measured twice in the same run on the same
// site: with the writes of a tick grouped into one transaction (the service's way) and one
// statement per event (the baseline). Figures: time until every row is written, time until every
// row is removed, and the ratio baseline / grouped. PostgreSQL (schema bench_presence) when
// TRELVANTO_PG names a server, else an SQLite file in a temporary folder.
#include "common/Clock.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "presence/PresenceServer.h"
#include "presence/PresenceStore.h"
#include "site/SiteConnection.h"
#include "site/SiteSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

using namespace trelvanto;

struct Setup {
    db::ConnectionSettings site;
    int clients = 2000;
};
Setup setup;

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The presence token the sign-in of workstation i issued (the service checks each identity's).
QString tokenOf(int i) {
    return QStringLiteral("%1").arg(i, 48, 16, QLatin1Char('0'));
}

struct Figures {
    double connectMs = 0;
    double leaveMs = 0;
};

Figures morning(bool grouped) {
    presence::PresenceStore store(setup.site);
    store.clearAll();
    SystemClock clock;
    presence::PresenceServer server(store, clock);
    server.setGroupedWrites(grouped);
    server.setMaxConnections(setup.clients + 10);
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::cerr << "cannot listen: " << server.errorString().toStdString() << "\n";
        std::exit(2);
    }
    int opened = 0;
    int closed = 0;
    QObject::connect(&server, &presence::PresenceServer::sessionOpened, [&] { ++opened; });
    QObject::connect(&server, &presence::PresenceServer::sessionClosed, [&] { ++closed; });

    // The workstations connect first, in waves the listen queue takes (not timed: that is the
    // kernel's work); then all of them identify at once.
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    sockets.reserve(static_cast<std::size_t>(setup.clients));
    for (int i = 0; i < setup.clients; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        sockets.push_back(std::move(socket));
        if (i % 40 == 39 || i + 1 == setup.clients) {
            if (!waitFor([&] { return server.sessionCount() == i + 1; }, 60000)) {
                std::cerr << "only " << server.sessionCount() << " connections were taken\n";
                std::exit(2);
            }
        }
    }

    Figures figures;
    QElapsedTimer timer;
    timer.start();
    for (std::size_t i = 0; i < sockets.size(); ++i)
        sockets[i]->write(QStringLiteral("B%1.t1.v1.0.0.1 %2\n")
                              .arg(i)
                              .arg(tokenOf(static_cast<int>(i)))
                              .toLatin1());
    if (!waitFor([&] { return opened == setup.clients; }, 600000)) {
        std::cerr << "only " << opened << " sessions were written\n";
        std::exit(2);
    }
    figures.connectMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    for (auto& socket : sockets)
        socket->disconnectFromHost();
    if (!waitFor([&] { return closed == setup.clients; }, 600000)) {
        std::cerr << "only " << closed << " sessions were removed\n";
        std::exit(2);
    }
    figures.leaveMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return figures;
}

void BM_BusyMorning(benchmark::State& state) {
    Figures grouped;
    Figures oneByOne;
    for (auto _ : state) {
        oneByOne = morning(false);
        grouped = morning(true);
        state.SetIterationTime((grouped.connectMs + grouped.leaveMs) / 1000.0);
    }
    state.counters["clients"] = setup.clients;
    state.counters["grouped_connect_ms"] = grouped.connectMs;
    state.counters["grouped_leave_ms"] = grouped.leaveMs;
    state.counters["single_connect_ms"] = oneByOne.connectMs;
    state.counters["single_leave_ms"] = oneByOne.leaveMs;
    state.counters["connect_ratio"] = oneByOne.connectMs / grouped.connectMs;
    state.counters["leave_ratio"] = oneByOne.leaveMs / grouped.leaveMs;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--clients") == 0 && i + 1 < argc)
            setup.clients = std::atoi(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    // Two descriptors per workstation (its socket and the service's).
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    QTemporaryDir folder;
    const QString pg = QString::fromLocal8Bit(qgetenv("TRELVANTO_PG"));
    if (!pg.isEmpty()) {
        setup.site = db::ConnectionSettings::fromPostgresKeywords(pg);
        db::Database::open(setup.site)
            ->exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS bench_presence"));
        setup.site.extraOptions =
            QString(setup.site.extraOptions + QStringLiteral(" -c search_path=bench_presence"))
                .trimmed();
    } else {
        setup.site.backend = db::Backend::SQLite;
        setup.site.sqliteFile = folder.filePath(QStringLiteral("site.db"));
    }
    {
        auto maintenance = site::openSiteForMaintenance(setup.site);
        site::migrate(*maintenance);
        db::Transaction tokens(*maintenance);
        maintenance->exec(QStringLiteral("DELETE FROM TB_OTURUMANAHTAR"));
        for (int i = 0; i < setup.clients; ++i)
            maintenance->exec(QStringLiteral("INSERT INTO TB_OTURUMANAHTAR (ANAHTAR, KOD, "
                                             "TERMINAL) VALUES (:A, :K, 1)"),
                              {{QStringLiteral("A"), tokenOf(i)},
                               {QStringLiteral("K"), QStringLiteral("B%1").arg(i)}});
        tokens.commit();
    }
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RegisterBenchmark(pg.isEmpty() ? "busy_morning/sqlite" : "busy_morning/postgres",
                                 BM_BusyMorning)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
