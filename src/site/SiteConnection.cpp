/*
 * Both openers build the connection with the site procedures and register the scalar functions;
 * openSite returns the database only after the schema check passes.
 */
#include "site/SiteConnection.h"

#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"

namespace trelvanto::site {

std::unique_ptr<db::Database> openSiteForMaintenance(const db::ConnectionSettings& settings) {
    auto database = db::Database::open(settings, siteProcedures());
    registerSiteFunctions(*database);
    return database;
}

std::unique_ptr<db::Database> openSite(const db::ConnectionSettings& settings) {
    auto database = openSiteForMaintenance(settings);
    checkSchema(*database);
    return database;
}

} // namespace trelvanto::site
