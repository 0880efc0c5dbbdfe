/*
 * Builds the data for one customer's aging screen by calling the stored procedure
 * ap_GetYaslandirmaRNK, keeping its rows, taking the flag from the first row's Kirmizimi and
 * filling labelled header boxes from the procedure's output values. The column specs, the footer
 * sum and the row-style hook tell a grid how to show those rows; the hook paints each row whose
 * Kirmizimi is true in agingFlagColour. Failures while reading the flag or the outputs are
 * reported as cautions and the screen is still returned, while the call itself is not guarded
 * here.
 */
#include "accounts/AgingScreen.h"

#include "accounts/AccountStatement.h"
#include "common/Interaction.h"
#include "common/NumberFormat.h"
#include "db/Database.h"

namespace trelvanto::accounts {

QString agingScreenNote() {
    return QStringLiteral("VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE "
                          "RENKLENDİRİLMİŞTİR.");
}

grid::Colour agingFlagColour() {
    return {255, 120, 119};
}

AgingScreen YaslandirmaRaporu2(db::Database& site, const QString& cariKod,
                               Interaction& interaction) {
    AgingScreen screen;
    const db::ProcResult result =
        site.call(QStringLiteral("ap_GetYaslandirmaRNK"), {{QStringLiteral("CARIKOD"), cariKod}});
    screen.rows = result.rows;
    // With no rows the header is left empty and no output value is read.
    if (screen.rows.isEmpty())
        return screen;
    // The flag and the header sit in separate try blocks, so a failed flag read leaves flagged
    // false but the header is still filled.
    try {
        screen.flagged = screen.rows.row(0).toBool(QStringLiteral("Kirmizimi"));
    } catch (const std::exception& error) {
        interaction.inform(MessageKind::Caution,
                           QStringLiteral("hata ") + QString::fromUtf8(error.what()));
    }
    try {
        // Reads one named output parameter as text; every header box except the payment date and
        // the KULL8N number goes through it.
        const auto out = [&](const char* name) {
            return result.outValue(QLatin1String(name)).toString();
        };
        // An invalid or missing ODEMEVADE shows as an empty box rather than a formatted date.
        const QDate payBy = db::variantToDate(result.outValue(QStringLiteral("ODEMEVADE")));
        // The header is assigned only after the whole list is built, so if any output read throws,
        // the header stays empty instead of half filled.
        screen.header = {
            {QStringLiteral("Kod:"), cariKod},
            {QStringLiteral("Ünvanı :"), out("CARIISIM")},
            {QStringLiteral("Adres :"), out("CARIADRES")},
            {QStringLiteral("İl / İlçe"), out("CARIL") + QStringLiteral(" / ") + out("CARIILCE")},
            {QStringLiteral("Telefon :"), out("CARITEL")},
            {QStringLiteral("MKÖ:"), out("KULL6S")},
            {QStringLiteral("OPS:"), out("KULL2S")},
            {QStringLiteral("SCL:"), out("KULL3S")},
            {QStringLiteral("NOT:"), out("KULL4S")},
            {QStringLiteral("Toplam Gecikme Günü"), out("GECIKMEGUN")},
            {QStringLiteral("Kabuledilebilir Gecikme Günü :"),
             payBy.isValid() ? payBy.toString(QStringLiteral("dd.MM.yyyy")) : QString()},
            {QStringLiteral("Vade Kontrol  :"),
             out("KULL8S") + u' ' +
                 format::formatString(QStringLiteral("%g"),
                                      {result.outValue(QStringLiteral("KULL8N")).toDouble()})},
        };
    } catch (const std::exception& error) {
        // This message carries the error text through errorMessage, unlike the plain "hata "
        // prefix used for the flag.
        interaction.inform(MessageKind::Caution, errorMessage(QString::fromUtf8(error.what())));
    }
    return screen;
}

std::vector<grid::ColumnSpec> agingScreenColumns() {
    // Shared by the Tutar and Bakiye columns so both amounts are formatted alike.
    const QString money = QStringLiteral(",0.00 TL;-,0.00 TL");
    std::vector<grid::ColumnSpec> columns{
        {QStringLiteral("tarih"), QStringLiteral("Tarih"), 80, QStringLiteral("dd.mm.yyyy"),
         grid::DisplayKind::Date},
        {QStringLiteral("fisno"), QStringLiteral("Fiş No"), 140, {}, grid::DisplayKind::Text},
        {QStringLiteral("aciklama"), QStringLiteral("Açıklama"), 400},
        {QStringLiteral("vade"), QStringLiteral("Vade Tarihi"), 80, QStringLiteral("dd.mm.yyyy"),
         grid::DisplayKind::Date},
        {QStringLiteral("tutar"), QStringLiteral("Tutar"), 120, money, grid::DisplayKind::Number},
        {QStringLiteral("gun"), QStringLiteral("Gün"), 60},
        {QStringLiteral("TOPLAM"), QStringLiteral("Bakiye"), 120, money, grid::DisplayKind::Number},
        // The running average of the days overdue: a number of days, not an amount.
        {QStringLiteral("ORTALAMA"), QStringLiteral("Ortalama"), 60, QStringLiteral(",0;-,0"),
         grid::DisplayKind::Number},
    };
    // Every column is made unsortable, so the rows keep the order the procedure returned, which is
    // the order the running Bakiye and Ortalama values follow.
    for (grid::ColumnSpec& column : columns)
        column.sortable = false;
    return columns;
}

std::vector<grid::FooterSummary> agingScreenFooters() {
    // Only Tutar gets a footer, a sum of the amounts.
    return {{QStringLiteral("tutar"), grid::SummaryKind::Sum, QStringLiteral("#,###.##")}};
}

grid::GridHooks agingScreenHooks() {
    grid::GridHooks hooks;
    // Runs for each row; it reads the same Kirmizimi column as the flag, and rows where it is
    // false keep the default style.
    hooks.rowStyle = [](const db::Row& row) {
        grid::CellStyle style;
        if (row.toBool(QStringLiteral("Kirmizimi")))
            style.background = agingFlagColour();
        return style;
    };
    return hooks;
}

} // namespace trelvanto::accounts
