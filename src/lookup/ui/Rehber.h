#pragma once
// Opening a lookup: TRehber::RehberCreate shows the dialog of one kind modally and returns the
// chosen key.
#include "lookup/LookupKinds.h"

#include <QStringList>

class QWidget;

namespace trelvanto::db {
class Database;
}

namespace trelvanto::lookup::ui {

class TRehber {
public:
    // Shows the lookup of kind `xRehber` over `dbSirket` (the shared site connection), centred on
    // `mainWindow` and in its colours. `sListKisit`: the caller's restriction lines, each an SQL
    // fragment beginning with its own "and", appended as they stand. Returns the chosen row's
    // return field as text, or "" when the user cancelled, closed the dialog or nothing was
    // chosen. `bZorunlu` marks that the caller needs a choice; the dialog behaves the same either
    // way and the caller tests the result. The dialog is gone when this returns, also when a
    // database error escapes. GUI thread only.
    static QString RehberCreate(db::Database& dbSirket, TRehberListType xRehber, bool bZorunlu,
                                const QStringList& sListKisit = {}, QWidget* mainWindow = nullptr);
};

} // namespace trelvanto::lookup::ui
