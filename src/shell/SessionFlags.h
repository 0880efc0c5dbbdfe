#pragma once
// The process-wide session flags. One instance lives in main and is passed by reference: the
// sign-in sets GirisYapildi and SifreDegismeli, the start-up and the main window the rest.
// GUI thread only.
#include <QByteArray>

namespace trelvanto::shell {

struct SessionFlags {
    // Sign-in succeeded and the session is open. Cleared whenever the session is abandoned; page
    // handlers do nothing and closing asks no question while it is false.
    bool GirisYapildi = false;
    // The password change is mandatory before the session starts (initial password).
    bool SifreDegismeli = false;
    // True while the application is the foreground application (ActivePrg / DeactivePrg); the
    // order-approval notifier stays quiet while the user looks at that page.
    bool UygulamaAktif = false;
    // The notification sound (a WAVE file in memory) of office users; empty for everyone else
    // and until a sound is provided.
    QByteArray BildirimSesi;
};

} // namespace trelvanto::shell
