/*
 * Wraps the lookup dialog in a CustomerLookup that holds the connection holder by reference, so
 * the lookup uses whatever connection is current when it is called.
 */
#include "customer/ui/CustomerLookupDialog.h"

#include "lookup/ui/Rehber.h"

namespace trelvanto::customer::ui {

CustomerLookup rehberLookup(std::unique_ptr<db::Database>& dbSirket, QWidget* mainWindow) {
    return [&dbSirket, mainWindow](lookup::TRehberListType kind, const QStringList& restrictions) {
        // With no connection, an empty string comes back without opening the dialog.
        if (!dbSirket)
            return QString();
        return lookup::ui::TRehber::RehberCreate(*dbSirket, kind, false, restrictions, mainWindow);
    };
}

} // namespace trelvanto::customer::ui
