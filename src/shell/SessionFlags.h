#pragma once
// The process-wide session flags. The sign-in sets GirisYapildi and SifreDegismeli (SessionFlags,
// shell/SignIn.h); the main window adds what only it tracks. One instance lives in main and is
// passed by reference; the sign-in dialog takes it as its SessionFlags. GUI thread only.
#include "shell/SignIn.h"

#include <QByteArray>

namespace trelvanto::shell {

struct SessionState : SessionFlags {
    // True while the application is the foreground application (ActivePrg / DeactivePrg); the
    // order-approval notifier stays quiet while the user looks at that page.
    bool UygulamaAktif = false;
    // The notification sound (a WAVE file in memory) of office users; empty for everyone else
    // and until a sound is provided.
    QByteArray BildirimSesi;
};

} // namespace trelvanto::shell
