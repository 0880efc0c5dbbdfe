/*
 * Reads the pending-order list, describes its grid and decides what the focused row allows; none
 * of these functions keeps state, and each works only on what it is given.
 */
#include "orders/ApprovalList.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "orders/OrderMessages.h"

namespace trelvanto::orders {

namespace {
QString u8(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

// When unchecked, KILIT is still passed, as a null QVariant, so the procedure receives an empty
// parameter.
db::RecordSet loadApprovalList(db::Database& site, bool kilitlilerGelmesin) {
    return site
        .call(QStringLiteral("ap_BekleyenSiparis"),
              {{QStringLiteral("KILIT"),
                kilitlilerGelmesin ? QVariant(QStringLiteral("H")) : QVariant()}})
        .rows;
}

std::vector<grid::ColumnSpec> approvalColumns() {
    using grid::ColumnSpec;
    // The indices used below follow this order: 0 is KILIT_SEBEP, 6 is kilitli and 17 is
    // ONAYLANMIS, so inserting or moving a column changes which column they alter.
    std::vector<ColumnSpec> columns{
        {u8("KILIT_SEBEP"), u8("Sebep")},
        {u8("siparis_no"), u8("Sipariş No")},
        {u8("SUBEADI"), u8("Sevkiyat Yeri")},
        {u8("tarih"), u8("Sipariş Tarihi")},
        {u8("SEVKTIPI"), u8("Bakiye Takip")},
        {u8("SEVKFIRMA"), u8("Sevk Firma")},
        {u8("kilitli"), u8("Kilit")},
        {u8("cari_kodu"), u8("Cari Kodu")},
        {u8("KOSUL_KODU"), u8("Koşul Kodu")},
        {u8("KALEMADEDI"), u8("Kalem Adedi")},
        {u8("PLASIYER_KODU"), u8("Plasiyer Kodu")},
        {u8("muhasebe_onay"), u8("Muhasebe Onay")},
        {u8("cari_isim"), u8("Cari İsim")},
        {u8("ILCE"), u8("İlçe")},
        {u8("IL"), u8("İl")},
        {u8("genel_toplam"), u8("Tutar"), 0, u8(",0.00;-,0.00"), grid::DisplayKind::Number},
        {u8("siparis_not"), u8("Siparis Not")},
        {u8("ONAYLANMIS"), u8("İşlem Durumu")},
        {u8("YETKILI"), u8("Bilgi")},
    };
    columns[0].visible = false;
    grid::ColumnSpec& lock = columns[6];
    lock.display = grid::DisplayKind::IconByValue;
    // Only the value "E" is given a picture here.
    lock.icons.insert(u8("E"), u8("order/locked"));
    columns[17].display = grid::DisplayKind::Text; // shown as text::stateText of the code
    return columns;
}

std::vector<grid::FooterSummary> approvalSummaries() {
    return {{u8("siparis_no"), grid::SummaryKind::Count, {}, {}},
            {u8("genel_toplam"), grid::SummaryKind::Sum, u8("###,##0.00"), {}}};
}

QString lockHint(const db::Row& row) {
    // The reason only for a locked order; an unlocked one keeps no hint, whatever stays stored.
    if (row.text(QStringLiteral("kilitli")) == QLatin1String("H"))
        return {};
    return row.text(QStringLiteral("KILIT_SEBEP"));
}

std::optional<int> orderToOpen(const db::RecordSet& rows, int focusedRow,
                               Interaction& interaction) {
    // A focused row of -1 or one past the end returns none and shows no message.
    if (rows.isEmpty() || focusedRow < 0 || focusedRow >= rows.size())
        return std::nullopt;
    const db::Row row = rows.row(focusedRow);
    // An empty kilitli counts as locked too.
    if (row.text(QStringLiteral("kilitli")) != QLatin1String("H")) {
        interaction.inform(MessageKind::Caution, text::orderLocked());
        return std::nullopt;
    }
    return row.toInt(QStringLiteral("siparis_no"));
}

} // namespace trelvanto::orders
