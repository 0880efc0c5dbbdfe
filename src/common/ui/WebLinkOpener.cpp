#include "common/ui/WebLinkOpener.h"

#include "common/Interaction.h"
#include "common/WebLink.h"

#include <QDesktopServices>

namespace trelvanto::ui {

bool openWebLink(const QUrl& address, Interaction& interaction) {
    if (!isWebLink(address)) {
        interaction.inform(MessageKind::Caution, notAWebLinkMessage());
        return false;
    }
    QDesktopServices::openUrl(address);
    return true;
}

} // namespace trelvanto::ui
