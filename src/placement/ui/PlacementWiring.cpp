/*
 * Connects a basket page's order request to OrderPlacement. Each request fetches the site
 * connection, builds PlacementPorts from the page, the user and the shipping dialog, runs
 * siparisGonder once and reports any exception that escapes. A request is ignored when there is no
 * site connection.
 */
#include "placement/ui/PlacementWiring.h"

#include "basket/ui/BasketFooter.h"
#include "basket/ui/BasketPage.h"
#include "common/Interaction.h"
#include "common/ui/WebLinkOpener.h"
#include "placement/OrderPlacement.h"
#include "placement/ui/ShippingDialog.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

namespace trelvanto::placement::ui {

void wireOrderPlacement(basket::ui::BasketPage& page, PlacementServices services) {
    // services is copied into the handler, while the page is captured by reference; using the page
    // as the context object ends the connection together with the page.
    QObject::connect(&page, &basket::ui::BasketPage::orderRequested, &page, [&page, services] {
        db::Database* site = services.site ? services.site() : nullptr;
        if (!site)
            return;
        PlacementPorts ports;
        // Ticks reach tb_sepet as they are made; reading the basket again brings the totals.
        ports.postPendingTick = [&page] { page.refresh(); };
        // Reloads the same user object the placement reads, so its rights and lock state are
        // refreshed before the checks.
        ports.reloadCustomer = [site, &user = services.user] {
            user.MusteriYukle(*site, user.CariKodu);
        };
        ports.basketState = [&page] {
            BasketState state;
            state.scope = page.scope();
            state.totals = page.contents().totals;
            // The row count is the number of loaded basket lines, which siparisGonder needs to be
            // above zero before it saves.
            state.rows = page.contents().rows.size();
            state.notes = page.footer()->notes();
            if (const shell::ShippingPlace* place = page.footer()->shippingPlace())
                state.shippingPlace = *place;
            return state;
        };
        ports.shippingDialog = [&page, site, services]() -> std::optional<ShippingChoice> {
            // A new model is loaded for the customer acted for on each request, so each dialog
            // shows freshly loaded methods.
            ShippingDialogModel model(services.companyBrand, services.properties.BakiyeTakibi);
            model.load(*site, services.user.CariKodu, services.user.isRepresentative());
            ShippingDialog dialog(model, services.interaction, &page);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return dialog.choice();
        };
        ports.showPosPage = services.showPosPage;
        // Without an injected opener, the address goes to openWebLink together with the
        // interaction.
        ports.openUrl = services.openPaymentPage
                            ? services.openPaymentPage
                            : [&interaction = services.interaction](const QUrl& url) {
                                  trelvanto::ui::openWebLink(url, interaction);
                              };
        ports.orderSaved = [&page] {
            page.footer()->clearNotes();
            page.refresh();
        };
        // Database errors of the payment step propagate out of siparisGonder and land here; the
        // save step catches its own.
        try {
            OrderPlacement(*site, services.properties, services.user, services.interaction,
                           std::move(ports))
                .siparisGonder();
        } catch (const std::exception& error) {
            if (services.errorCapture)
                services.errorCapture(error);
            else
                services.interaction.inform(MessageKind::Warning,
                                            QStringLiteral("Hata : ") +
                                                QString::fromUtf8(error.what()));
        }
    });
}

} // namespace trelvanto::placement::ui
