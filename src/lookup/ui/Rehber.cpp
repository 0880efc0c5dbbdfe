/*
 * Builds the lookup dialog on the stack, gives it the caller's restrictions and the kind's setup,
 * runs it modally and returns its chosen value.
 */
#include "lookup/ui/Rehber.h"

#include "lookup/ui/BaseRehberForm.h"

namespace trelvanto::lookup::ui {

QString TRehber::RehberCreate(db::Database& dbSirket, TRehberListType xRehber, bool bZorunlu,
                              const QStringList& sListKisit, QWidget* mainWindow) {
    Q_UNUSED(bZorunlu);
    TBaseRehberForm form(dbSirket, mainWindow);
    form.addRestrictions(sListKisit);
    form.configure(lookupKind(xRehber));
    form.exec();
    return form.ReturnValue();
}

} // namespace trelvanto::lookup::ui
