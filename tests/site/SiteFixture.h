#pragma once
// A fresh database of the parameter's backend with the whole site schema and the af_ functions.
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "support/TestBackends.h"

namespace trelvanto {

class MigratedSiteTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
    }

    // True when the statement fails with a DbError.
    bool refused(const QString& sql, const db::Params& params = {}) {
        try {
            db->exec(sql, params);
        } catch (const db::DbError&) {
            return true;
        }
        return false;
    }
};

} // namespace trelvanto
