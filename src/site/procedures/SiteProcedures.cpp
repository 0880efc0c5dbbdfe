/*
 * Builds one registry of the site's ap_ procedures by having each subsystem's register function
 * add its entries to it, then hands every caller the same read-only pointer to it; the building
 * runs only on the first call.
 */
#include "site/procedures/SiteProcedures.h"

#include "site/procedures/AccountProcedures.h"
#include "site/procedures/AnalysisProcedures.h"
#include "site/procedures/BasketProcedures.h"
#include "site/procedures/CatalogueProcedures.h"
#include "site/procedures/CustomerProcedures.h"
#include "site/procedures/NoticeProcedures.h"
#include "site/procedures/EquivalentProcedures.h"
#include "site/procedures/InvoiceProcedures.h"
#include "site/procedures/OrderAdminProcedures.h"
#include "site/procedures/PlacementProcedures.h"
#include "site/procedures/ProductProcedures.h"
#include "site/procedures/ShellProcedures.h"
#include "site/procedures/TrackingProcedures.h"
#include "site/procedures/WaybillProcedures.h"

namespace trelvanto::site {

std::shared_ptr<const db::ProcedureRegistry> siteProcedures() {
    // The lambda runs once, on the first call, because a function-local static is initialised only
    // once; C++ makes that first initialisation thread-safe.
    static const std::shared_ptr<const db::ProcedureRegistry> registry = [] {
        auto built = std::make_shared<db::ProcedureRegistry>();
        // Every register function writes into the same mutable registry; it is frozen only when
        // the lambda returns.
        addShellProcedures(*built);
        addCustomerProcedures(*built);
        addCatalogueProcedures(*built);
        addBasketProcedures(*built);
        addAccountProcedures(*built);
        addPlacementProcedures(*built);
        addOrderAdminProcedures(*built);
        addTrackingProcedures(*built);
        addWaybillProcedures(*built);
        addNoticeProcedures(*built);
        addProductProcedures(*built);
        addEquivalentProcedures(*built);
        addAnalysisProcedures(*built);
        addInvoiceProcedures(*built);
        // Returning the shared_ptr converts it to a pointer-to-const, so no caller can add
        // procedures once the registry is built.
        return built;
    }();
    return registry;
}

} // namespace trelvanto::site
