// Version 7: the site's af_ functions. On PostgreSQL they are SQL functions created here; on
// SQLite they are C++ functions that registerSiteFunctions puts into each connection, so the
// migration only records the version there.
#include "db/Database.h"
#include "site/SiteFunctions.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

Migration siteFunctionsMigration() {
    return {7, "af_ işlevleri", [](db::Database& db) {
                if (db.backend() != db::Backend::PostgreSQL) {
                    return;
                }
                for (const QString& statement : postgresSiteFunctions()) {
                    db.execScript(statement);
                }
            }};
}

} // namespace trelvanto::site
