#pragma once
// Opening a connection to a site database: the connection itself, the site's
// scalar functions and procedures, and the schema check.
#include "db/Database.h"

#include <memory>

namespace trelvanto::site {

// Opens the site with its functions and procedures and refuses a schema this
// program does not know (DbError with a Turkish message). Throws DbError.
std::unique_ptr<db::Database> openSite(const db::ConnectionSettings& settings);

// As openSite, without the schema check: for creating and migrating a site.
std::unique_ptr<db::Database> openSiteForMaintenance(const db::ConnectionSettings& settings);

} // namespace trelvanto::site
