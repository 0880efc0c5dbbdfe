#pragma once
// VadeKontrol: the overdue-debt warning for the customer acted for, run at start-up, after a
// customer choice and when an order is placed. It only informs: it never stops the caller.
#include <QString>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::accounts {

// "Vadesi Geçmiş Ödenmeyen Borç Tutarınız " + the amount as "###,##0.00" + " TL Dir." followed
// directly by the settings' message.
QString vadeUyariMetni(double overdue, const QString& vadeMesaj);

// When Vade_UyariSistemi is on: "EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE" with the customer
// acted for and Vade_GecmisGun, and the caution above when S1 of the first row is greater than
// Vade_AltLimit (compared in whole kuruş, so an amount equal to the limit never warns). True
// when the caution was shown. A database error is written to the log and ends the check
// without a message: the caller always goes on. GUI thread (the site connection's).
bool VadeKontrol(db::Database& site, const shell::TProperties& properties,
                 const shell::TProgramUser& user, Interaction& interaction);

} // namespace trelvanto::accounts
