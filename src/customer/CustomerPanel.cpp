/*
 * Builds and runs the basket page's quick-customer list. PanelFilterTags tracks which filter
 * button is in force. buildPanelStatement turns that filter plus the representative's restriction
 * lines into SQL and bound parameters. loadCustomerPanel runs it only for representatives on sites
 * with the panel turned on.
 */
#include "customer/CustomerPanel.h"

#include "lookup/LookupSearch.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "site/procedures/CustomerProcedures.h"

namespace trelvanto::customer {

bool PanelFilterTags::press(PanelFilter button, const QString& searchText) {
    // An empty search leaves current_ as it was, so the list keeps the previous filter.
    if (button == PanelFilter::Ara && searchText.isEmpty())
        return false;
    current_ = button;
    return true;
}

int PanelFilterTags::tag(PanelFilter button) const {
    // Example: after press(Sepet, ...) tag(Sepet) is 1 and tag(Online) is 0; after press(Tumu,
    // ...) every tag is 0.
    return button != PanelFilter::Tumu && button == current_ ? 1 : 0;
}

PanelStatement buildPanelStatement(db::Backend backend, PanelFilter filter,
                                   const QString& searchText, const QStringList& restrictions,
                                   int vadeGecmisGun) {
    PanelStatement statement;
    // WHERE 1=1 lets every later line begin with AND; %1 is filled with the 720-day window, while
    // :VADE is bound further down.
    QStringList lines{
        QStringLiteral(
            "SELECT "
            "CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,"
            "%1) as GECIKME from VW_CARIBAKIYE WHERE 1=1")
            .arg(kPanelAgingWindowDays)};
    switch (filter) {
    case PanelFilter::Tumu:
        break;
    case PanelFilter::Sepet:
        lines.append(QStringLiteral("AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)"));
        break;
    case PanelFilter::Online:
        // The subquery text depends on the backend, which is why the statement takes db::Backend.
        lines.append(QStringLiteral("AND CARI_KOD IN (") + site::onlineCustomerCodesSql(backend) +
                     u')');
        break;
    case PanelFilter::Ara:
        lines.append(QStringLiteral(
            "AND af_EngChange(CARI_KOD || CARI_ISIM,'') LIKE af_EngChange(:ARA,'') ESCAPE '\\'"));
        // filterPattern turns the typed text into the pattern bound as :ARA for the LIKE above.
        statement.params.set(QStringLiteral("ARA"), lookup::filterPattern(searchText));
        break;
    }
    // Restriction lines come after the filter line and before ORDER BY, so each must start with
    // its own AND.
    lines.append(restrictions);
    lines.append(QStringLiteral("ORDER BY CARI_KOD"));
    statement.params.set(QStringLiteral("VADE"), vadeGecmisGun);
    statement.sql = lines.join(u'\n');
    return statement;
}

std::optional<db::RecordSet> loadCustomerPanel(db::Database& site, const shell::TProgramUser& user,
                                               const shell::TProperties& properties,
                                               PanelFilter filter, const QString& searchText) {
    if (!properties.SepetRehber_HizliCari || !user.isRepresentative())
        return std::nullopt;
    const PanelStatement statement = buildPanelStatement(
        site.backend(), filter, searchText, user.PlasiyerCariKisit, properties.Vade_GecmisGun);
    return site.query(statement.sql, statement.params);
}

std::vector<grid::ColumnSpec> panelCardRows() {
    const QString amount = QStringLiteral(",0.00;-,0.00");
    return {
        grid::ColumnSpec(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 0, {},
                         grid::DisplayKind::Text),
        grid::ColumnSpec(QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 0, {},
                         grid::DisplayKind::Text),
        grid::ColumnSpec(QStringLiteral("Kosul_Kodu"), QStringLiteral("Koşul Kodu"), 0, {},
                         grid::DisplayKind::Text),
        grid::ColumnSpec(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 0, amount,
                         grid::DisplayKind::Number),
        grid::ColumnSpec(QStringLiteral("GECIKME"), QStringLiteral("Vadesi Geçmiş"), 0, amount,
                         grid::DisplayKind::Number),
    };
}

} // namespace trelvanto::customer
