#pragma once
// TDataListeModul, the data module: the site connection dbSirket (replaced by every sign-in
// attempt and by BaglantiKontrol), the ERP company connection dbNetsis (opened by the work that
// needs it), the sign-in check, and the presence client TCPClient with its watchdog tmrKontrol.
// Created once in main, after the main window; GUI thread only.
#include "shell/PresenceClient.h"
#include "shell/PresenceWatchdog.h"
#include "shell/SignIn.h"

#include <QObject>
#include <QTimer>
#include <memory>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::shell {

class TProperties;
class TProgramUser;

class TDataListeModul : public QObject {
    Q_OBJECT
public:
    static constexpr int KontrolIntervalMs = 60000;

    // properties and user must outlive the module.
    TDataListeModul(TProperties& properties, TProgramUser& user, SignIn::Ports ports = {},
                    QObject* parent = nullptr);
    ~TDataListeModul() override;

    std::unique_ptr<db::Database> dbSirket;
    std::unique_ptr<db::Database> dbNetsis;

    SignIn& signIn() { return signIn_; }
    PresenceClient& TCPClient() { return *tcpClient_; }
    // The presence keep-alive (60000 ms): "PNG" while connected, else a new announcement.
    QTimer& tmrKontrol() { return tmrKontrol_; }

    // AppUserKontrol: announces the session to the presence service of ServisHost, under the
    // customer's code for customers and the representative's code for representatives. Nothing
    // happens at the maker's hosted server (MakerHost). Errors never reach the user.
    void AppUserKontrol();

    // BaglantiKontrol: opens the site connection again under the sign-in's application name,
    // through the same opener as the sign-in (its port). On failure shows the lost-connection
    // caution and returns false; the caller ends the session.
    bool BaglantiKontrol(Interaction& interaction);

    // At shutdown: stops tmrKontrol, disconnects the presence client and closes both
    // connections.
    void close();

private:
    TProperties& properties_;
    TProgramUser& user_;
    SiteOpener openSite_; // before signIn_, which takes the ports
    SignIn signIn_;
    PresenceClient* tcpClient_;
    QTimer tmrKontrol_;
};

} // namespace trelvanto::shell
