/*
 * Fills the currency panel. It returns early, without querying, when DovizVisible is off;
 * otherwise it looks up the euro and dollar rates by their site-configured ids and formats each
 * with kRateFormat.
 */
#include "catalogue/layout/CurrencyPanel.h"

#include "common/NumberFormat.h"
#include "db/Database.h"
#include "shell/Properties.h"

namespace trelvanto::catalogue::layout {

double currencyRate(db::Database& site, int dovizId) {
    const QVariant rate =
        site.scalar(QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"),
                    {{QStringLiteral("DOVIZ_ID"), dovizId}});
    // A missing row or a NULL value both give 0.0, which rateText then formats like any other
    // rate.
    return rate.isNull() ? 0.0 : rate.toDouble();
}

QString rateText(double rate) {
    return format::formatFloat(QString::fromLatin1(kRateFormat), rate);
}

CurrencyPanel currencyPanel(db::Database& site, const shell::TProperties& properties) {
    CurrencyPanel panel;
    panel.visible = properties.DovizVisible;
    if (!panel.visible)
        return panel;
    panel.euro = rateText(currencyRate(site, properties.EuroID));
    panel.dollar = rateText(currencyRate(site, properties.DolarID));
    return panel;
}

} // namespace trelvanto::catalogue::layout
