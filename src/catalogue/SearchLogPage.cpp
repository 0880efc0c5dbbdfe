/*
 * Describes the search-log page as plain data: two date inputs bound to BASTARIH and BITTARIH, the
 * procedure, a user-dependent PLAKODU, the grid columns, a row-count footer and the Excel menu
 * item. PLAKODU comes from a callback that takes a user, so it is worked out for whichever user
 * the page machinery passes.
 */
#include "catalogue/SearchLogPage.h"

#include "shell/ProgramUser.h"

namespace trelvanto::catalogue {

pages::PageSpec searchLogPage() {
    pages::PageSpec spec;
    spec.page = QStringLiteral("tabAramaSorgulama");
    spec.caption = QStringLiteral("Arama Sorgulama");
    spec.inputs = {
        {QStringLiteral("dtSorguBas"), QStringLiteral("Başlangıç"), pages::InputKind::Date,
         QStringLiteral("BASTARIH")},
        {QStringLiteral("dtSorguBit"), QStringLiteral("Bitiş"), pages::InputKind::Date,
         QStringLiteral("BITTARIH")},
    };
    spec.procedure = QStringLiteral("ap_AramaSorgulama");
    spec.userParameters = [](const shell::TProgramUser& user) {
        const QString code = user.CariPlasiyerKodu;
        // An empty representative code becomes an invalid QVariant, so PLAKODU is sent as null
        // rather than as empty text.
        return db::Params{{QStringLiteral("PLAKODU"), code.isEmpty() ? QVariant() : code}};
    };
    spec.grid = QStringLiteral("grdAramaSorgulama");
    // The third value is the width. Columns that give no format or display kind take the spec's
    // defaults.
    spec.columns = {
        {QStringLiteral("KULLID"), QStringLiteral("Cari Kodu"), 110, {}, grid::DisplayKind::Text},
        {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 240},
        {QStringLiteral("ZAMANI"), QStringLiteral("Arama Zamanı"), 140,
         QStringLiteral("dd.mm.yyyy hh:nn"), grid::DisplayKind::Date},
        {QStringLiteral("KISIT1"), QStringLiteral("Arama Kısıtı"), 420},
        {QStringLiteral("SONUC"), QStringLiteral("Sonuç"), 70},
    };
    // The footer counts rows over KULLID.
    spec.footers = {{QStringLiteral("KULLID"), grid::SummaryKind::Count}};
    spec.excelMenuItem = QStringLiteral("mmAramaSorgulamaExcel");
    return spec;
}

} // namespace trelvanto::catalogue
