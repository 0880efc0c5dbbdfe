#pragma once
// The site database's schema version and its migration runner. The version is the highest
// applied migration, recorded in trelvanto_schema (one row per applied migration); an empty
// database has version 0.
#include "site/schema/Migrations.h"

namespace trelvanto::db {
class Database;
}

namespace trelvanto::site {

// The version this program builds and expects: the last migration's.
int latestSchemaVersion();

// The applied version; 0 when the database holds no site.
int schemaVersion(db::Database& db);

// Applies the missing migrations in order, each in its own transaction together with its
// version row; running it again changes nothing. Inside a transaction the caller has opened,
// every migration joins that one unit instead (how a new site is created all or nothing). Throws db::DbError (and leaves the failing migration unapplied) on any error, and
// when the database is newer than this program.
void migrate(db::Database& db);

// Throws db::DbError with a message for the user unless the database has exactly the version
// this program expects (newer, older or no site at all).
void checkSchema(db::Database& db);

} // namespace trelvanto::site
