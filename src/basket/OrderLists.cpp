/*
 * Describes the order page's lists as stored-procedure calls plus grid column specs. loadOrderList
 * and loadOrderBalances fetch rows, and linesOfOrder filters the loaded lines down to one order.
 * The column functions build specs through small helpers that fix the display kind and format. The
 * list kind picks both the ONAY parameter and the columns shown. copyOrderToBasket asks first,
 * then hands the order to ap_SiparisToSepet with the user's columns.
 */
#include "basket/OrderLists.h"

#include "basket/AddToBasketRules.h"
#include "basket/TrackingMessages.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"

namespace trelvanto::basket {

namespace {

// Field names and formats are ASCII and read as Latin-1; captions go through u8 because they hold
// Turkish letters.
QString str(const char* name) {
    return QString::fromLatin1(name);
}

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Every column helper ends here; the values are passed in the order field, caption, width, format,
// display.
grid::ColumnSpec column(const char* field, const char* caption, int width,
                        grid::DisplayKind display = grid::DisplayKind::Auto,
                        const char* format = "") {
    return {str(field), u8(caption), width, str(format), display};
}

grid::ColumnSpec money(const char* field, const char* caption, int width) {
    // Money and quantity differ only in the format string; both are shown as numbers.
    return column(field, caption, width, grid::DisplayKind::Number, ",0.00;-,0.00");
}

grid::ColumnSpec quantity(const char* field, const char* caption, int width) {
    return column(field, caption, width, grid::DisplayKind::Number, ",0.##;-,0.##");
}

grid::ColumnSpec textColumn(const char* field, const char* caption, int width) {
    return column(field, caption, width, grid::DisplayKind::Text);
}

grid::ColumnSpec date(const char* field, const char* caption, int width) {
    return column(field, caption, width, grid::DisplayKind::Date, "dd.mm.yyyy");
}

} // namespace

QString onayOf(OrderListKind kind) {
    // Any kind other than Waiting maps to "E".
    return kind == OrderListKind::Waiting ? str("H") : str("E");
}

OrderListData loadOrderList(db::Database& db, const QString& cariKodu, OrderListKind kind) {
    // Both procedures get the same CARIKOD and ONAY pair, so the lines belong to the same customer
    // and state as the listed orders.
    const db::Params params{{str("CARIKOD"), cariKodu}, {str("ONAY"), onayOf(kind)}};
    OrderListData data;
    data.orders = db.call(str("ap_Siparis"), params).rows;
    // With no orders the lines call is skipped and linesLoaded stays false, which tells an empty
    // lines set that was not queried from one that was.
    if (!data.orders.isEmpty()) {
        data.lines = db.call(str("ap_SiparisDetay"), params).rows;
        data.linesLoaded = true;
    }
    return data;
}

db::RecordSet linesOfOrder(const db::RecordSet& lines, int siparisNo) {
    // The result keeps the columns of `lines`, so the detail grid uses the same specs whichever
    // order is focused; siparis_no is compared as an int.
    db::RecordSet out(lines.columns());
    for (const db::Row line : lines)
        if (line.toInt(str(orderfield::SiparisNo)) == siparisNo)
            out.appendRow(line.values());
    return out;
}

std::vector<grid::ColumnSpec> orderColumns(OrderListKind kind) {
    // Waiting shows four columns; the other kind adds integration number, approver, transferrer,
    // transfer date and reply.
    if (kind == OrderListKind::Waiting)
        return {textColumn("siparis_no", "Siparis No", 80), date("tarih", "Tarih", 90),
                money("genel_toplam", "Genel Toplam", 110),
                textColumn("siparis_not", "Mesaj", 300)};
    return {textColumn("siparis_no", "Siparis No", 80),  date("tarih", "Tarih", 90),
            textColumn("entegre_no", "Entegre No", 120), textColumn("onaylayan", "Onaylayan", 90),
            textColumn("aktaran", "Aktaran", 90),        date("onay_tarih", "Aktarım Tarihi", 100),
            money("genel_toplam", "Genel Toplam", 110),  textColumn("siparis_not", "Mesaj", 220),
            textColumn("siparis_yanit", "Yanıt", 220)};
}

std::vector<grid::ColumnSpec> orderLineColumns(OrderListKind kind) {
    std::vector<grid::ColumnSpec> columns{textColumn("stok_kodu", "Stok Kodu", 110),
                                          textColumn("stok_adi", "Stok Adı", 250),
                                          textColumn("uretici_kodu", "Üretici Kodu", 110)};
    // Only transferred lines show who recorded and who sent them, placed before the quantity and
    // amount columns.
    if (kind == OrderListKind::Transferred) {
        columns.push_back(textColumn("KAYIT_ID", "Kaydeden", 90));
        columns.push_back(textColumn("GONDEREN_ID", "Gönderen", 90));
    }
    columns.push_back(quantity("miktar", "Miktar", 70));
    columns.push_back(money("net_fiat", "Net Fiyat", 90));
    columns.push_back(money("nettutar", "Net Tutar", 100));
    columns.push_back(money("kdvnettutar", "Kdv Dahil Net Tutar ", 130));
    return columns;
}

CopyOrderEnd copyOrderToBasket(db::Database& db, const shell::TProgramUser& user,
                               Interaction& interaction, std::optional<int> siparisNo) {
    // Declining ends before any database call.
    if (!interaction.confirm(text::copyOrderQuestion()))
        return CopyOrderEnd::NotConfirmed;
    // Without a focused order no procedure runs, yet the positive message below is still shown and
    // Copied returned.
    if (siparisNo) {
        // PLASIYERMI is "E" for representatives and "H" otherwise; KAYITID uses the same owner
        // rule as the add-to-basket dialog.
        db.call(str("ap_SiparisToSepet"),
                {{str("SIPNO"), *siparisNo},
                 {str("PLASIYERMI"), user.isRepresentative() ? str("E") : str("H")},
                 {str("PLASIYERKODU"), user.PlasiyerKodu},
                 {str("TERMINALNO"), user.TerninalNo},
                 {str("KAYITID"), rules::rowOwner(user)}});
    }
    interaction.inform(MessageKind::Positive, text::copyOrderDone());
    return CopyOrderEnd::Copied;
}

QDate defaultBalanceStart(const QDate& today) {
    // For a `today` in year N the range starts on 1 January of N-1 and ends on 31 December of N,
    // spanning two calendar years.
    return QDate(today.year() - 1, 1, 1);
}

QDate defaultBalanceEnd(const QDate& today) {
    return QDate(today.year(), 12, 31);
}

db::RecordSet loadOrderBalances(db::Database& db, const QString& cariKodu, const QDate& from,
                                const QDate& to) {
    return db
        .call(str("ap_MSiparisBak"),
              {{str("CARKODS"), cariKodu}, {str("ILKTARIH"), from}, {str("SONTARIH"), to}})
        .rows;
}

std::vector<grid::ColumnSpec> balanceColumns() {
    // Each listed state code maps to the icon path "status/" plus the code; a value outside this
    // list has no icon entry.
    grid::ColumnSpec state =
        column("stok_durum", "Stok Durumu", 70, grid::DisplayKind::IconByValue);
    for (const char* code : {"1VAR", "5YOK", "2KRT", "3YOL", "4SU", "3ARA", "3MAL"})
        state.icons.insert(str(code), QStringLiteral("status/") + str(code));
    grid::ColumnSpec balance =
        column("STOK_BAKIYE", "Bakiye", 70, grid::DisplayKind::Number, ",0.;-,0.");
    // The balance column stays in the spec but is hidden.
    balance.visible = false;
    return {textColumn("FISNO", "Sipariş No", 150),
            date("sthar_tarih", "Tarihi", 90),
            textColumn("stok_kodu", "Stok Kodu", 110),
            textColumn("stok_adi", "Stok Adı", 230),
            textColumn("URETICI_KODU", "Üretici Kodu", 110),
            textColumn("MARKA", "Marka", 90),
            column("muadil", "Muadil", 50, grid::DisplayKind::Number, ",0."),
            state,
            balance,
            quantity("STHAR_GCMIK", "Sipariş Miktarı", 100),
            quantity("TESLIMMIK", "Gönderilen Miktar", 110),
            quantity("KALANMIK", "Kalan Miktar", 90)};
}

} // namespace trelvanto::basket
