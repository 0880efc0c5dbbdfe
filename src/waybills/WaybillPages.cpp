/*
 * Builds the declared page and grid-column specifications of the order-balance work as plain
 * values that the page and grid code consumes. Each function returns a new spec. A column gives
 * field name, caption, width and, optionally, a display format and kind, and hidden() switches off
 * the visibility of a copy. The two page specs also name the tab, the "Yenile" button, the stored
 * procedure, the grid, the footer summaries and the Excel menu item. balanceRequestsPage adds a
 * row action, and customerOrderBalancesPage adds a parameter builder that depends on the user.
 */
#include "waybills/WaybillPages.h"

#include "shell/ProgramUser.h"

namespace trelvanto::waybills {

namespace {

using grid::ColumnSpec;
using grid::DisplayKind;

// Decodes a UTF-8 char literal into a QString for captions that contain Turkish letters.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Takes the spec by value, so a braced initializer can be passed directly. Only the returned copy
// is invisible, and its other fields keep the values they were given or ColumnSpec's defaults.
ColumnSpec hidden(ColumnSpec column) {
    column.visible = false;
    return column;
}

// One date display format string shared by every date column in this file.
const QString kDate = QStringLiteral("dd.mm.yyyy");
// One money format shared by the money columns and the kalantutar footer, so the cells and their
// sum render alike.
const QString kMoney = QStringLiteral(",0.00;-,0.00");

} // namespace

// The tab of open balance requests. Rows are refreshed by running ap_SiparisBakiyeIslemleri when
// "Yenile" is pressed.
pages::PageSpec balanceRequestsPage() {
    pages::PageSpec spec;
    spec.page = QStringLiteral("tabSiparisBakiyeIslem");
    spec.caption = s("Sipariş Bakiye İşlemleri");
    spec.runButton = QStringLiteral("btnBakiyeIslemYenile");
    spec.runCaption = QStringLiteral("Yenile");
    spec.procedure = QStringLiteral("ap_SiparisBakiyeIslemleri");
    spec.grid = QStringLiteral("grdBakiyeIslem");
    // The visible islem_adi column shows the operation's name. The hidden islem and inc_key_no
    // columns keep each row's stored operation code and request key in the grid without showing
    // them.
    spec.columns = {
        {QStringLiteral("cari_kod"), QStringLiteral("Cari Kod"), 100, {}, DisplayKind::Text},
        {QStringLiteral("cari_isim"), s("Cari İsim"), 220},
        {QStringLiteral("islem_tarih"), QStringLiteral("Tarih"), 90, kDate, DisplayKind::Date},
        {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 120, {}, DisplayKind::Text},
        {QStringLiteral("stok_adi"), s("Stok Adı"), 220},
        {QStringLiteral("siparis_no"), s("Sipariş No"), 140, {}, DisplayKind::Text},
        {QStringLiteral("kalan_miktar"), QStringLiteral("Kalan Miktar"), 90},
        {QStringLiteral("islem_adi"), s("İşlem"), 80, {}, DisplayKind::Text},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Not"), 240},
        hidden({QStringLiteral("islem"), QStringLiteral("islem")}),
        hidden({QStringLiteral("inc_key_no"), QStringLiteral("inc_key_no")}),
    };
    // The only footer counts the rows, keyed on the cari_kod column.
    spec.footers = {{QStringLiteral("cari_kod"), grid::SummaryKind::Count, {}, {}}};
    spec.excelMenuItem = QStringLiteral("mmBakiyeIslemExcel");
    // The row action's name is kOpenRequestAction from the header, so whoever handles the action
    // matches on the same constant.
    spec.rowActions = {{QString::fromLatin1(kOpenRequestAction), s("İşlemi Aç"), true}};
    return spec;
}

// The representative's open order balances, taken from ap_PlsSiparisBakiye with parameters built
// for each user.
pages::PageSpec customerOrderBalancesPage() {
    pages::PageSpec spec;
    spec.page = QStringLiteral("tabMusteriSiparisBakiye");
    spec.caption = s("Müşteri Sipariş Bakiyeleri");
    spec.runButton = QStringLiteral("btnMusteriSiparisBakiyeYenile");
    spec.runCaption = QStringLiteral("Yenile");
    spec.procedure = QStringLiteral("ap_PlsSiparisBakiye");
    // SUBEKODU is always an empty QVariant, meaning no branch filter. PLASIYERKODU is an empty
    // QVariant when CariPlasiyerKodu is empty and the code otherwise. For example, a user with
    // code "P01" gets PLASIYERKODU = "P01", and a user with "" gets an invalid QVariant, never an
    // empty string.
    spec.userParameters = [](const shell::TProgramUser& user) {
        db::Params params{{QStringLiteral("SUBEKODU"), QVariant()}};
        params.set(QStringLiteral("PLASIYERKODU"),
                   user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(user.CariPlasiyerKodu));
        return params;
    };
    spec.grid = QStringLiteral("grdMusteriSiparisBakiye");
    // The column order here is the display order. Only TARIH carries a date format, and only
    // kalantutar carries the money format.
    spec.columns = {
        {QStringLiteral("PLASIYER_KODU"),
         QStringLiteral("Plasiyer Kodu"),
         90,
         {},
         DisplayKind::Text},
        {QStringLiteral("CARI_ISIM"), s("Cari İsim"), 200},
        {QStringLiteral("IL"), s("İl"), 80},
        {QStringLiteral("ILCE"), s("İlçe"), 90},
        {QStringLiteral("FISNO"), QStringLiteral("Siparis No"), 140, {}, DisplayKind::Text},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85, kDate, DisplayKind::Date},
        {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 110, {}, DisplayKind::Text},
        {QStringLiteral("STOK_ADI"), s("Stok Adı"), 200},
        {QStringLiteral("URETICI_KODU"), s("Üretici Kodu"), 100, {}, DisplayKind::Text},
        {QStringLiteral("MARKA"), QStringLiteral("Marka"), 80},
        {QStringLiteral("STOK_BAKIYE"), QStringLiteral("Stok Bakiye"), 80},
        {QStringLiteral("miktar"), s("Sipariş Miktarı"), 90},
        {QStringLiteral("TESLIMMIK"), QStringLiteral("Sevk Edilen"), 85},
        {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), 85},
        {QStringLiteral("kalantutar"), QStringLiteral("Kalan Tutar"), 100, kMoney,
         DisplayKind::Number},
    };
    // Sums kalantutar and uses kMoney so the footer matches the cells above it.
    spec.footers = {{QStringLiteral("kalantutar"), grid::SummaryKind::Sum, kMoney, {}}};
    spec.excelMenuItem = QStringLiteral("mmMusteriSiparisBakiyeExcel");
    return spec;
}

// Columns of the waybill window's grid, in display order. There are eighteen literal columns, then
// four discount columns from the loop, then four hidden columns, then three visible ones:
// twenty-nine in all. KESILECEKMIK is the column that deliverable() reads for the quantity each
// line carries.
std::vector<ColumnSpec> waybillColumns() {
    std::vector<ColumnSpec> columns{
        {QStringLiteral("STHAR_TARIH"), QStringLiteral("Belge Tarihi"), 85, kDate,
         DisplayKind::Date},
        {QStringLiteral("FISNO"), QStringLiteral("Belge No"), 140, {}, DisplayKind::Text},
        {QStringLiteral("STRA_SIPKONT"), QStringLiteral("KN"), 35},
        {QStringLiteral("STHAR_TESTAR"), QStringLiteral("Teslim Tarihi"), 85, kDate,
         DisplayKind::Date},
        {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 110, {}, DisplayKind::Text},
        {QStringLiteral("STOK_ADI"), s("Stok Adı"), 190},
        {QStringLiteral("STHAR_GCMIK"), QStringLiteral("Miktar"), 60},
        {QStringLiteral("TESLIMMIK"), QStringLiteral("Teslim Miktar"), 80},
        {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), 80},
        {QStringLiteral("BAKIYE"), QStringLiteral("Stok Bakiye"), 75},
        {QStringLiteral("KESILECEKMIK"), QStringLiteral("Kesilecek Miktar"), 95},
        {QStringLiteral("STHAR_BF"), s("Brüt Fiyat"), 80, kMoney, DisplayKind::Number},
        {QStringLiteral("INCKEYNO"), s("Sıra"), 50},
        {QStringLiteral("STHAR_CARIKOD"),
         QStringLiteral("Tes.Cari Kodu"),
         90,
         {},
         DisplayKind::Text},
        {QStringLiteral("KOSULKODU"), s("Koşul Kodu"), 70, {}, DisplayKind::Text},
        {QStringLiteral("ACIKLAMA"), s("Açıklama"), 80, {}, DisplayKind::Text},
        {QStringLiteral("STHAR_SATISK1"), QStringLiteral("İsk 1"), 50},
        {QStringLiteral("STHAR_SATISK2"), QStringLiteral("İsk 2"), 50},
    };
    // k runs from 3 to 6, giving STRA_SATISK3 to STRA_SATISK6 with captions "İsk 3" to "İsk 6",
    // each 50 wide. They follow "İsk 1" and "İsk 2".
    for (int k = 3; k <= 6; ++k)
        columns.push_back(
            {QStringLiteral("STRA_SATISK%1").arg(k), QStringLiteral("İsk %1").arg(k), 50});
    // Net price, warehouse, line key and net total stay in the grid's columns but are hidden,
    // placed before the last three visible columns.
    columns.push_back(hidden({QStringLiteral("STHAR_NF"), QStringLiteral("Net Fiyat")}));
    columns.push_back(hidden({QStringLiteral("DEPO_KODU"), QStringLiteral("Depo Kodu")}));
    columns.push_back(hidden({QStringLiteral("INC_KEY_NO"), QStringLiteral("INC_KEY_NO")}));
    columns.push_back(hidden({QStringLiteral("NETTUTAR"), QStringLiteral("NETTUTAR")}));
    // These three are appended after the hidden ones and are shown at the right end of the grid.
    columns.push_back({QStringLiteral("EKALAN1"), QStringLiteral("Ek Alan1"), 100});
    columns.push_back({QStringLiteral("VADE_TARIHI"), QStringLiteral("Vade Tarih"), 85, kDate,
                       DisplayKind::Date});
    columns.push_back({QStringLiteral("STHAR_ODEGUN"), s("Vade Gün"), 60});
    return columns;
}

// One column set for both closing windows, the by-order and the by-brand mode. Its last four
// columns are hidden, including STHAR_ACIKLAMA, whose caption is "Cari Kod".
std::vector<ColumnSpec> closingColumns() {
    return {
        {QStringLiteral("STHAR_TARIH"), QStringLiteral("Belge Tarihi"), 85, kDate,
         DisplayKind::Date},
        {QStringLiteral("FISNO"), QStringLiteral("Belge No"), 140, {}, DisplayKind::Text},
        {QStringLiteral("SIPDURUM"), s("Sipariş Türü"), 75},
        {QStringLiteral("STRA_SIPKONT"), QStringLiteral("KN"), 35},
        {QStringLiteral("STHAR_TESTAR"), QStringLiteral("Teslim Tarihi"), 85, kDate,
         DisplayKind::Date},
        {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 110, {}, DisplayKind::Text},
        {QStringLiteral("STOK_ADI"), s("Stok Adı"), 200},
        {QStringLiteral("STHAR_GCMIK"), QStringLiteral("Miktar"), 60},
        {QStringLiteral("TESLIMMIK"), QStringLiteral("Teslim Miktar"), 80},
        {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), 80},
        {QStringLiteral("STHAR_BF"), s("Brüt Fiyat"), 80, kMoney, DisplayKind::Number},
        {QStringLiteral("INCKEYNO"), s("Sıra"), 50},
        hidden({QStringLiteral("STHAR_NF"), QStringLiteral("Net Fiyat")}),
        hidden({QStringLiteral("DEPO_KODU"), QStringLiteral("Depo Kodu")}),
        hidden({QStringLiteral("INC_KEY_NO"), QStringLiteral("INC_KEY_NO")}),
        hidden({QStringLiteral("STHAR_ACIKLAMA"), QStringLiteral("Cari Kod")}),
    };
}

// Columns for the dialog listing one stock's order balances across customers. Only TARIH has a
// date format.
std::vector<ColumnSpec> stockOrderBalanceColumns() {
    return {
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85, kDate, DisplayKind::Date},
        {QStringLiteral("FISNO"), s("Fiş No"), 140, {}, DisplayKind::Text},
        {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 110, {}, DisplayKind::Text},
        {QStringLiteral("CARI_ISIM"), s("Cari İsim"), 220},
        {QStringLiteral("miktar"), s("Sipariş Miktarı"), 90},
        {QStringLiteral("TESLIMMIK"), s("Teslim Miktarı"), 90},
        {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), 90},
    };
}

// Columns for the dialog listing one customer's order balances. Only sthar_tarih has a date
// format.
std::vector<ColumnSpec> customerOrderBalanceColumns() {
    return {
        {QStringLiteral("sthar_tarih"), QStringLiteral("Tarihi"), 85, kDate, DisplayKind::Date},
        {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 110, {}, DisplayKind::Text},
        {QStringLiteral("stok_adi"), s("Stok Adı"), 220},
        {QStringLiteral("STHAR_GCMIK"), s("Sipariş Miktarı"), 90},
        {QStringLiteral("TESLIMMIK"), s("Gönderilen Miktar"), 100},
        {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), 90},
    };
}

} // namespace trelvanto::waybills
