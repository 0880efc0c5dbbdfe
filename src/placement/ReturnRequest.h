#pragma once
// The return request: every time the returns page is shown, ap_IadeIstekKaydet records a
// request and the returns web page opens in the system's browser.
#include <QUrl>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::placement {

// IadeUrl + "?iadegirisid=" + the request number.
QUrl returnUrl(const QString& iadeUrl, int iadeNo);

// Records the request for the customer acted for and answers the address to open. A
// representative is KULLID = PlasiyerKodu with no name; a customer KULLID = TerninalNo and
// KULLISIM = Cariisim. Throws db::DbError.
QUrl iadeIstekKaydet(db::Database& site, const shell::TProperties& properties,
                     const shell::TProgramUser& user);

} // namespace trelvanto::placement
