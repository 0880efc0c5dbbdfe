#pragma once
// The lookup seam of the customer choice served by the lookup dialog TRehber::RehberCreate.
#include "customer/CustomerChoice.h"

#include <memory>

class QWidget;

namespace trelvanto::customer::ui {

// Opens the lookup dialog over the site connection held in `dbSirket` (read when the lookup
// opens), centred on `mainWindow`; no choice is required. Both must outlive the result.
CustomerLookup rehberLookup(std::unique_ptr<db::Database>& dbSirket, QWidget* mainWindow);

} // namespace trelvanto::customer::ui
