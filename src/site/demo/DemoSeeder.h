#pragma once
// The deterministic demo data of a site: users of every kind, settings, branches, a catalogue of
// any size with prices, campaigns, stock states, equivalents and pictures, published content, ERP
// documents and account movements, baskets and waiting orders. The same seed gives the same data
// on SQLite and PostgreSQL; dates count from a fixed base day (2026-01-01), never from today.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::site::demo {

struct DemoOptions {
    int products = 3000;
    int customers = 200;
    quint64 seed = 1;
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

// The base day every demo date counts from.
QDate demoBaseDate();

} // namespace trelvanto::site::demo
