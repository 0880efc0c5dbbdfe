/*
 * Reopens the site database connection and, once it is back, prompts the presence client to
 * reconnect if it has dropped. A failure reaches the user through the Interaction as a caution
 * message, not as an exception.
 */
#include "shell/PresenceWatchdog.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/PresenceClient.h"
#include "site/SiteConnection.h"

namespace trelvanto::shell {

QString connectionLostMessage() {
    return QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz");
}

SiteOpener defaultSiteOpener() {
    return [](const db::ConnectionSettings& settings) { return site::openSite(settings); };
}

bool BaglantiKontrol(std::unique_ptr<db::Database>& site, const db::ConnectionSettings& settings,
                     Interaction& interaction, PresenceClient* presence, const SiteOpener& open) {
    // The old Database is destroyed before the new one is opened, so the two connections never
    // exist at the same time and a failed open leaves site empty. A DbError thrown by the opener
    // counts as a failure, just like a null result.
    site.reset();
    try {
        site = open(settings);
    } catch (const db::DbError&) {
        site.reset();
    }
    if (!site) {
        interaction.inform(MessageKind::Caution, connectionLostMessage());
        return false;
    }
    if (presence != nullptr && presence->hasTarget() && !presence->isConnected()) {
        presence->AppUserKontrol();
    }
    return true;
}

} // namespace trelvanto::shell
