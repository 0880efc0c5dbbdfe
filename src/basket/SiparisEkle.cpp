/*
 * Runs one add-to-basket request. It refreshes the shared TStokBilgi from the site, lets the user
 * back out at the warning or the open-order question, and stops on a zero list price. Only then
 * does it hand the filled record to AddToBasketForm and the dialog seam.
 */
#include "basket/SiparisEkle.h"

#include "basket/BasketMessages.h"
#include "common/Interaction.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

namespace trelvanto::basket {

SiparisEkleEnd SiparisEkle(TStokBilgi& info, const QString& sStokkodu, const QString& sGonderimYeri,
                           const SiparisEkleServices& services, const SiparisEkleSeams& seams) {
    info.StokKodu = sStokkodu;
    info.GonderimYeri = sGonderimYeri;
    info.clearProductFacts();
    info.BilgiGetir(services.db, services.user.CariKodu);

    // An empty warning asks nothing; a "no" answer returns before the price is checked.
    if (!info.Uyari.isEmpty() && !services.interaction.confirm(info.Uyari))
        return SiparisEkleEnd::Declined;

    if (services.properties.SiparisUyarisi) {
        const double open = info.SiparisKontrol(services.db, services.user.CariKodu);
        if (open > 0 && !services.interaction.confirm(text::openOrderQuestion(open)))
            return SiparisEkleEnd::Declined;
    }

    if (info.ListeFiat == 0) {
        services.interaction.inform(MessageKind::Caution, text::zeroPriceMessage());
        return SiparisEkleEnd::ZeroPrice;
    }

    AddToBasketForm form(info, services.db, services.user, services.properties,
                         services.interaction);
    form.setUp(seams.catalogueColumns ? seams.catalogueColumns() : CatalogueColumnsShown{});
    if (seams.showDialog)
        seams.showDialog(form);
    // The result comes from the form, not from the seam, so when showDialog is not set the call
    // ends as NotWritten.
    return form.wasWritten() ? SiparisEkleEnd::Written : SiparisEkleEnd::NotWritten;
}

} // namespace trelvanto::basket
