#pragma once
// The database backends every data suite runs on: SQLite always, PostgreSQL too when
// TRELVANTO_PG names a server ("host=127.0.0.1 port=5433 user=trelvanto dbname=postgres";
// the password comes from PGPASSFILE). Typical use:
//
//   class BasketTest : public trelvanto::BackendTest {};
//   TEST_P(BasketTest, ...) { db->exec(...); }
//   INSTANTIATE_TEST_SUITE_P(Backends, BasketTest, ::testing::ValuesIn(trelvanto::testBackends()),
//                            trelvanto::BackendParamName());
#include "db/Database.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace trelvanto::db {
// Lets gtest print a backend by name in failure messages.
inline void PrintTo(Backend backend, std::ostream* os) {
    *os << backendName(backend).toStdString();
}
} // namespace trelvanto::db

namespace trelvanto {

std::vector<db::Backend> testBackends();

// The server named by TRELVANTO_PG, if any.
std::optional<db::ConnectionSettings> testServerSettings();

// Names the cases "SQLite" and "PostgreSQL".
struct BackendParamName {
    std::string operator()(const ::testing::TestParamInfo<db::Backend>& info) const;
};

// An empty database of its own for one test, gone when the Database is destroyed: SQLite, a
// file in a temporary folder; PostgreSQL, a fresh schema of the test cluster that is the
// connection's search_path (settings().extraOptions), so a second connection opened with
// db->settings() sees the same tables. Throws DbError when the server cannot be reached.
std::unique_ptr<db::Database>
openFreshDatabase(db::Backend backend,
                  std::shared_ptr<const db::ProcedureRegistry> procedures = {});

// A second connection to the fresh database of `owner` (from openFreshDatabase) as the product
// opens it: on PostgreSQL under the workstations' shared client role named by
// TRELVANTO_PG_CLIENT_ROLE (the throwaway cluster creates it; its password comes from
// PGPASSFILE), after granting that role the client's rights on the test's schema; on SQLite
// (no roles) simply a second connection to the same file. Same procedures as `owner`. `owner`
// stays the fixtures' connection and must outlive the result. Throws DbError when the role is
// not named or cannot sign in.
std::unique_ptr<db::Database> openClientConnection(db::Database& owner);

// Whom a client connection acts for: a customer's account, a representative's sign-in code
// (tb_plasiyer.plasiyer_giris_kodu), or the office (every customer's rows).
struct ClientIdentity {
    enum Kind { Customer, Representative, Office };
    Kind kind = Office;
    QString code;
};

// Gives `client` (from openClientConnection(owner)) the identity a sign-in of `who` gives, the
// way the program's other connections take it over: `owner` opens a session token for `who`
// and `client` attaches with it. Returns the token. On SQLite (no row-level security) nothing
// happens and the token is empty. Throws DbError.
QString attachClientAs(db::Database& owner, db::Database& client, const ClientIdentity& who);

// The client role of TRELVANTO_PG_CLIENT_ROLE; empty when not set.
QString testClientRole();

// A fixture whose `db` is a fresh database of the parameter's backend. `db` is the owner's
// connection: the fixtures write and read back through it. The product's own calls go through
// clientAs(), the connection a signed-in workstation would use.
class BackendTest : public ::testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override { db = openFreshDatabase(GetParam(), procedures()); }
    void TearDown() override {
        clients_.clear();
        db.reset();
    }
    // Procedures the fixture's connection can call().
    virtual std::shared_ptr<const db::ProcedureRegistry> procedures() const { return {}; }

    // The connection of a workstation signed in as `who` (the office by default): on PostgreSQL
    // a connection under the workstations' role with that identity, opened on first use and
    // kept for the test (one per identity; site functions registered); on SQLite, which has no
    // roles, `db` itself. Open it after the fixture's tables exist: the role's rights are
    // granted on the tables there are when it opens.
    db::Database& clientAs(const ClientIdentity& who = {});

    std::unique_ptr<db::Database> db;

private:
    std::vector<std::pair<QString, std::unique_ptr<db::Database>>> clients_;
};

} // namespace trelvanto
