#include "shell/DataModule.h"

#include "db/Database.h"
#include "shell/ConnectionFactory.h"
#include "shell/PresenceWatchdog.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "site/schema/ClientAccess.h"

namespace trelvanto::shell {

TDataListeModul::TDataListeModul(TProperties& properties, TProgramUser& user, SignIn::Ports ports,
                                 QObject* parent)
    : QObject(parent), properties_(properties), user_(user),
      openSite_(ports.openSite ? ports.openSite : defaultSiteOpener()),
      signIn_(properties, user, dbSirket, std::move(ports)), tcpClient_(new PresenceClient(this)) {
    setObjectName(QStringLiteral("DataListeModul"));
    tmrKontrol_.setObjectName(QStringLiteral("tmrKontrol"));
    tmrKontrol_.setInterval(KontrolIntervalMs);
    connect(&tmrKontrol_, &QTimer::timeout, tcpClient_, &PresenceClient::keepAlive);
}

TDataListeModul::~TDataListeModul() = default;

void TDataListeModul::AppUserKontrol() {
    if (properties_.MakerHost)
        return;
    try {
        const QString code = user_.isRepresentative() ? user_.PlasiyerKodu : user_.CariKodu;
        // The identity line carries the presence token of the sign-in after a blank: the
        // service accepts the identity only with it.
        QString line = applicationName(code, user_.TerninalNo, programVersionText());
        if (!signIn_.presenceToken().isEmpty())
            line += u' ' + signIn_.presenceToken();
        tcpClient_->setTarget(properties_.ServisHost(), line);
        tcpClient_->AppUserKontrol();
    } catch (const std::exception&) {
        // Presence never troubles the user (an unusable Ayarlar.ini shows up at sign-in).
    }
}

bool TDataListeModul::BaglantiKontrol(Interaction& interaction) {
    db::ConnectionSettings settings;
    try {
        settings = siteConnection(properties_, signIn_.lastApplicationName());
    } catch (const std::exception&) {
        dbSirket.reset();
        interaction.inform(MessageKind::Caution, connectionLostMessage());
        return false;
    }
    PresenceClient* presence = properties_.MakerHost ? nullptr : tcpClient_;
    // The new connection takes over the signed-in identity (the rows it may see) with the
    // sign-in's session token; a token the site no longer knows counts as a lost connection.
    const SiteOpener attached =
        [open = openSite_, token = signIn_.presenceToken()](
            const db::ConnectionSettings& site) -> std::unique_ptr<db::Database> {
        std::unique_ptr<db::Database> opened = open(site);
        if (opened && !token.isEmpty() && !site::attachSession(*opened, token))
            return nullptr;
        return opened;
    };
    return shell::BaglantiKontrol(dbSirket, settings, interaction, presence, attached);
}

void TDataListeModul::close() {
    tmrKontrol_.stop();
    if (tcpClient_->isConnected())
        tcpClient_->disconnectFromServer();
    dbNetsis.reset();
    dbSirket.reset();
}

} // namespace trelvanto::shell
