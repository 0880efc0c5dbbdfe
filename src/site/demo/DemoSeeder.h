#pragma once
// The deterministic demo data of a site: users of every kind, settings, branches, a catalogue of
// any size with prices, campaigns, stock states, equivalents and pictures, published content, ERP
// documents and account movements, baskets and waiting orders. The same seed and base day give the
// same data on SQLite and PostgreSQL; every date counts from the base day (the day the site is
// dated to: trelvanto-admin seeds with today unless told a day), never from the clock.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::site::demo {

// The fixed base day of tests and benchmarks (2026-01-01).
QDate demoBaseDate();

struct DemoOptions {
    int products = 3000;
    int customers = 200;
    quint64 seed = 1;
    // The day the demo is dated to: today's documents, this year's sales, last days' prices.
    QDate baseDate = demoBaseDate();
};

// Fills an empty, migrated site with demo data inside one transaction; refuses (DbError with a
// Turkish message) a site that already has products, a site whose schema is not this program's
// and sizes out of range (products 50 .. 10 000 000, customers 10 .. 1 000 000), changing nothing.
// progress receives short Turkish lines ("Ürünler: 120000 / 1000000"). Needs a connection without
// an open transaction; on SQLite the af_ functions must be registered (registerSiteFunctions).
void seedDemoSite(db::Database& db, const DemoOptions& options,
                  const std::function<void(const QString&)>& progress = {});

// The demo users that seedDemoSite creates, for the README and tests. The passwords are the demo
// site's published sign-in values, not secrets.
struct DemoUser {
    QString code;
    QString password;
    int kind;     // 0 customer, 1 representative, 2 office
    int terminal; // the customer's terminal; 1 for representatives and office users
    QString note;
};
std::vector<DemoUser> demoUsers();

} // namespace trelvanto::site::demo
