/*
 * Hands each address to the shared web-link opener with the stored interaction.
 */
#include "invoices/ui/LinkOpener.h"

#include "common/ui/WebLinkOpener.h"

namespace trelvanto::invoices::ui {

void SystemLinkOpener::openExternal(const QUrl& address) {
    trelvanto::ui::openWebLink(address, interaction_);
}

} // namespace trelvanto::invoices::ui
