#pragma once
// Choosing the customer acted for among the open baskets: "open baskets of my customers"
// (ackSepetSecim, Ctrl+M, representatives: rbPlsAcikSepet limited to the lines they wrote), "open
// baskets of permitted customers" (ackMusteriSepetSecim, Ctrl+B, representatives:
// rbMusteriAcikSepet with their customer restriction lines) and "all open baskets"
// (ackTumSepetSecim, Ctrl+N, office users: rbTumAcikSepet). The chosen customer becomes the one
// acted for (MusteriYukle). GUI thread only; database errors propagate as db::DbError.
#include "customer/CustomerChoice.h"
#include "lookup/LookupKinds.h"

#include <QStringList>

namespace trelvanto::basket {

enum class OpenBasketCommand { Mine, Permitted, All };

// The command's action name: ackSepetSecim, ackMusteriSepetSecim, ackTumSepetSecim.
QString openBasketActionName(OpenBasketCommand command);

// Who may use the command: Mine and Permitted representatives (Plasiyermi "E"), All office users
// (user type 2).
bool openBasketAllowed(OpenBasketCommand command, const shell::TProgramUser& user);

struct OpenBasketLookup {
    lookup::TRehberListType kind = lookup::rbPlsAcikSepet;
    QStringList restrictions; // lines appended to the lookup's where clause as they stand
};

// The lookup of the command: Mine "and plasiyer_kodu=" + the user's code as a quoted literal;
// Permitted the user's PlasiyerCariKisit; All none.
OpenBasketLookup openBasketLookup(OpenBasketCommand command, const shell::TProgramUser& user);

// Runs the command when the user may: the lookup through `lookup`, and a chosen code becomes the
// customer acted for. True when a customer was chosen.
bool chooseOpenBasket(OpenBasketCommand command, db::Database& db, shell::TProgramUser& user,
                      const customer::CustomerLookup& lookup);

} // namespace trelvanto::basket
