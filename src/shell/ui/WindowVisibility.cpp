/*
 * Turns the site settings, the role's parts and a customer's rights into calls on the toolbar, the
 * inner pages and the timers. The role parts only ever switch buttons and commands on and the
 * settings only ever start timers, so a false flag leaves that item as it already was. Taccat,
 * Iade and every item in applyRightsVisibility are set to their flag's value either way. Both
 * functions set the SanalPos button, so whichever runs last decides it.
 */
#include "shell/ui/WindowVisibility.h"

#include "shell/Properties.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>

namespace trelvanto::shell {

void applySettingsVisibility(const MainWindowSettings& settings, const TProperties& properties,
                             MainToolbar& toolbar, MainTimers& timers) {
    // Without the column effects, the Taccat and Iade buttons, the banner period and the settings'
    // timers are left untouched.
    if (settings.columns) {
        const SiteColumnEffects& c = *settings.columns;
        toolbar.wantButton(PageButton::Taccat, c.btnTaccatVisible);
        toolbar.pageAction(PageButton::Taccat)->setText(c.btnTaccatCaption);
        toolbar.wantButton(PageButton::Iade, c.btnIadeVisible);
        // The period comes from the properties, not the column effects, and is set before either
        // banner timer is started below.
        timers.setBannerPeriod(properties.BannerSure);
        if (c.scrollingTextOn)
            timers.start(MainTimer::YuruyenYazi);
        if (c.topBannersOn) {
            timers.start(MainTimer::BannerLeft);
            timers.start(MainTimer::BannerRight);
        }
        if (c.footerOn)
            timers.start(MainTimer::Footer);
    }
    // Set from the property alone here, and set even when there are no column effects;
    // applyRightsVisibility also requires the customer's POS right.
    toolbar.wantButton(PageButton::SanalPos, properties.SanalPos);

    const RoleParts& r = settings.roles;
    if (r.excelMenuItemsVisible) {
        toolbar.want(Command::AramaExcel, true);
        toolbar.want(Command::SepetExcel, true);
    }
    if (r.btnSatisDestekVisible)
        toolbar.wantButton(PageButton::SatisDestek, true);
    if (r.tmrSiparisOnayEnabled)
        timers.start(MainTimer::SiparisOnay);
    if (r.timerPosEnabled)
        timers.start(MainTimer::Pos);
    if (r.btnPlasiyerVisible)
        toolbar.wantButton(PageButton::Plasiyer, true);
    if (r.btnSiparisIslemleriVisible)
        toolbar.want(Command::SiparisIslemleri, true);
    if (r.orderBalanceMenuItemsVisible) {
        toolbar.want(Command::SiparisBakiye, true);
        toolbar.want(Command::SiparisBakiyeCari, true);
    }
    if (r.analysisMenuItemsVisible) {
        for (Command id : {Command::Bugungiren, Command::EnCokSatan, Command::MarkaSatis})
            toolbar.want(id, true);
    }
    if (r.actMusteriBilgileriEnabled)
        toolbar.want(Command::MusteriBilgileri, true);
}

void applyRightsVisibility(const CustomerRights& rights, const TProperties& properties,
                           MainToolbar& toolbar, MainPages& pages) {
    pages.setInnerPageVisible(QStringLiteral("tabCariHareket"), rights.hareketGorme);
    pages.setInnerPageVisible(QStringLiteral("tabPos"), rights.posKullanim);
    // Example: SanalPos on but posKullanim off hides the button, as it hides the tabPos page.
    toolbar.wantButton(PageButton::SanalPos, properties.SanalPos && rights.posKullanim);
    pages.setInnerPageVisible(QStringLiteral("tabEvrakListesi"), rights.bekleyenEvrakGorme);
    pages.setInnerPageVisible(QStringLiteral("tabEnCokSatan"), rights.enCokSatanGorme);
    pages.setInnerPageVisible(QStringLiteral("tabMarkaSatis"), rights.markaSatisGorme);
    toolbar.want(Command::MuadilleriniGoster, rights.muadilGoster);
}

} // namespace trelvanto::shell
