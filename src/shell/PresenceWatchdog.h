#pragma once
// BaglantiKontrol: before a catalogue search, before a customer change and after an error that
// looks like a lost connection, the site connection is closed and opened again.
#include "db/ConnectionSettings.h"

#include <QString>
#include <functional>
#include <memory>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::shell {

class PresenceClient;

// "Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"
QString connectionLostMessage();

using SiteOpener = std::function<std::unique_ptr<db::Database>(const db::ConnectionSettings&)>;
// site::openSite.
SiteOpener defaultSiteOpener();

// Closes the site connection held in `site` (if any) and opens a new one with `settings`; the
// Database object is replaced, so hold the owner, never a reference to the old object.
// On failure `site` stays empty, the caution connectionLostMessage() goes to interaction and the
// result is false: the caller clears the session flag and closes the main window. On success,
// a presence client (null when presence is off) that has a target and is not connected runs
// AppUserKontrol; the result is true.
bool BaglantiKontrol(std::unique_ptr<db::Database>& site, const db::ConnectionSettings& settings,
                     Interaction& interaction, PresenceClient* presence,
                     const SiteOpener& open = defaultSiteOpener());

} // namespace trelvanto::shell
