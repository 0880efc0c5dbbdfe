/*
 * Feeds the online-customer grid. onlineMusteriParams builds the two parameters, and
 * loadOnlineCustomers passes them to ap_OnlineMusteri and keeps only the rows. onlineColumns and
 * onlineFooters describe how the grid shows those rows.
 */
#include "customer/OnlineCustomers.h"

#include "shell/ProgramUser.h"
#include "shell/Properties.h"

namespace trelvanto::customer {

db::Params onlineMusteriParams(const shell::TProgramUser& user,
                               const shell::TProperties& properties) {
    // Example: a code "" gives a null QVariant, while a code "P01" is sent as the text "P01".
    const QVariant representative =
        user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(user.CariPlasiyerKodu);
    return {{QStringLiteral("PLASIYERKODU"), representative},
            {QStringLiteral("COMPANY"), properties.CompanyBr}};
}

db::RecordSet loadOnlineCustomers(db::Database& site, const shell::TProgramUser& user,
                                  const shell::TProperties& properties) {
    // Only the result rows of the call are returned; anything else the call yields is dropped
    // here.
    return site.call(QStringLiteral("ap_OnlineMusteri"), onlineMusteriParams(user, properties))
        .rows;
}

std::vector<grid::ColumnSpec> onlineColumns() {
    using grid::ColumnSpec;
    using grid::DisplayKind;
    // Each entry pairs a result field of ap_OnlineMusteri with its caption, a width and a display
    // kind; AKTIF_SURE and UTIME also carry a format.
    return {
        ColumnSpec(QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 100, {},
                   DisplayKind::Text),
        ColumnSpec(QStringLiteral("cari_isim"), QStringLiteral("Cari Adı"), 250, {},
                   DisplayKind::Text),
        ColumnSpec(QStringLiteral("UIP"), QStringLiteral("İp Adresi"), 110, {}, DisplayKind::Text),
        ColumnSpec(QStringLiteral("UTERM"), QStringLiteral("Terminal"), 60, {},
                   DisplayKind::Number),
        ColumnSpec(QStringLiteral("UVERSIYON"), QStringLiteral("Versiyon"), 80, {},
                   DisplayKind::Text),
        ColumnSpec(QStringLiteral("SORGU_SAYISI"), QStringLiteral("Sorgu Adedi"), 80, {},
                   DisplayKind::Number),
        ColumnSpec(QStringLiteral("AKTIF_SURE"), QStringLiteral("Aktif Sure (dk)"), 90,
                   QStringLiteral("0"), DisplayKind::Number),
        ColumnSpec(QStringLiteral("UTIME"), QStringLiteral("Bağlantı Başlangıcı"), 130,
                   QStringLiteral("dd.mm.yyyy hh:nn:ss"), DisplayKind::Date),
        ColumnSpec(QStringLiteral("PERIOD"), QStringLiteral("Süre"), 70, {}, DisplayKind::Text),
    };
}

// A single footer that counts the rows, shown under cari_kod.
std::vector<grid::FooterSummary> onlineFooters() {
    return {{QStringLiteral("cari_kod"), grid::SummaryKind::Count, {}, QStringLiteral("Adet")}};
}

} // namespace trelvanto::customer
