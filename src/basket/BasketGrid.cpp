/*
 * Builds the basket grid's columns, footers, cell styles and tooltips. basketColumns starts from
 * the fixed list in standardColumns and then applies, in order, the catalogue captions, the
 * settings, the rights, two explicit flags and finally the profile's column changes. A later step
 * wins over an earlier one for the same column. basketCellStyle layers campaign bold, the rule
 * marker and balance colours over the row style. BasketHints answers tooltips for the quantity,
 * stock state and factory stock cells.
 */
#include "basket/BasketGrid.h"

#include "catalogue/ProductInfo.h"
#include "catalogue/layout/CellHints.h"
#include "grid/CellFormat.h"

namespace trelvanto::basket {

namespace {

using catalogue::layout::ColumnLayout;
using catalogue::layout::LayoutColumn;
using grid::ColumnSpec;
using grid::DisplayKind;

// Every literal goes through fromUtf8, so the Turkish captions keep their characters.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The field name doubles as the layout key; a column that needs another key overwrites it
// afterwards, as the two VAT columns do.
LayoutColumn column(const char* field, const char* caption, int width, bool visible,
                    DisplayKind display = DisplayKind::Auto, const char* format = "") {
    ColumnSpec spec(s(field), s(caption), width, s(format), display);
    spec.visible = visible;
    return {s(field), spec};
}

QHash<QString, QString> stateIcons() {
    QHash<QString, QString> icons;
    // Each of the seven state codes maps to an icon named after the code itself, under status/.
    for (const char* state : {"1VAR", "5YOK", "2KRT", "3YOL", "4SU", "3ARA", "3MAL"})
        icons.insert(s(state), QStringLiteral("status/") + s(state));
    return icons;
}

LayoutColumn stateColumn(const char* field, bool visible) {
    // The main state and the three store states share caption, width and icon set; only stok_durum
    // starts visible.
    LayoutColumn c = column(field, "Stok Durumu", 60, visible, DisplayKind::IconByValue);
    c.spec.icons = stateIcons();
    return c;
}

std::vector<LayoutColumn> standardColumns() {
    // Onay is the only editable column in this list, and it is not sortable.
    LayoutColumn onay = column(field::Onay, "Onay", 40, true, DisplayKind::CheckBox);
    onay.spec.editable = true;
    onay.spec.sortable = false;
    LayoutColumn picture = column(field::Img, "", 30, true, DisplayKind::IconByValue);
    // Only the value 1 maps to an icon; the header has an icon of its own.
    picture.spec.icons = {{QStringLiteral("1"), QStringLiteral("picture/camera")}};
    picture.spec.headerIcon = QStringLiteral("picture/header");
    LayoutColumn factory =
        column(field::TStokDurum, "Fabrika Stok", 50, true, DisplayKind::IconByValue);
    factory.spec.icons = {{QStringLiteral("1"), QStringLiteral("factory/on")}};
    LayoutColumn vatNet =
        column("KDVNETMALIYET", "KDV'li Net Fiyat", 90, true, DisplayKind::Number, ",0.000");
    // Both VAT columns take their keys from catalogue::layout::basket, and applySettings addresses
    // them by those keys rather than by field name.
    vatNet.key = QString::fromLatin1(catalogue::layout::basket::VatNetPrice);
    LayoutColumn vatTotal =
        column("KDVLINETTOPLAM", "KDV'li Net Toplam", 100, true, DisplayKind::Number, ",0.00");
    vatTotal.key = QString::fromLatin1(catalogue::layout::basket::VatNetTotal);
    // money only fixes DisplayKind::Number; it serves quantities and balances as well as prices.
    const auto money = [](const char* f, const char* caption, int width, bool visible,
                          const char* format) {
        return column(f, caption, width, visible, DisplayKind::Number, format);
    };
    // The list order is the default column order. KAMPANYA and RENK1 stay hidden; basketCellStyle
    // reads them from the row.
    return {onay,
            column(field::StokKodu, "Stok Kodu", 110, true, DisplayKind::Text),
            column(field::StokAdi, "Ürün Adı", 250, true, DisplayKind::Text),
            picture,
            column("sp_not", "Not", 120, true, DisplayKind::Text),
            column("sepet_kayit", "Sepete atan", 80, true, DisplayKind::Text),
            column("uretici_kodu", "ORJİNAL KODU", 90, true, DisplayKind::Text),
            column("kayit_zamani", "Tarih Saat", 80, true, DisplayKind::Date, "dd.mm.yyyy"),
            column("marka", "Tedarikçi", 80, true, DisplayKind::Text),
            column(field::Muadil, "M", 30, true, DisplayKind::Number, ",0."),
            column(field::MuadilKod, "", 0, false, DisplayKind::Text),
            money(field::Miktar, "Miktar", 60, true, "#,##0."),
            column(field::Kural, "Kural", 170, false, DisplayKind::Text),
            stateColumn(field::StokDurum, true),
            stateColumn("stok_durum1", false),
            stateColumn("stok_durum2", false),
            stateColumn("stok_durum3", false),
            factory,
            money("STOK_BAKIYE", "Bakiye", 60, true, ",0.;-,0."),
            money("STOK_BAKIYE1", "", 60, false, ",0.;-,0."),
            money("STOK_BAKIYE2", "", 60, false, ",0.;-,0."),
            money("STOK_BAKIYE3", "", 60, false, ",0.;-,0."),
            column("olcu_br1", "Birim", 45, true, DisplayKind::Text),
            money("Liste_fiat", "Liste Fiyatı", 80, true, ",0.00"),
            money("ORAN1", "", 40, true, ",0.00"),
            money("ORAN2", "", 40, true, ",0.00"),
            money("ORAN3", "", 40, true, ",0.00"),
            money("ORAN4", "", 40, true, ",0.00"),
            money("ORAN5", "", 40, true, ",0.00"),
            money("ORAN6", "", 40, true, ",0.00"),
            money("ORAN7", "", 40, true, ",0.00"),
            money("cep_isk", "CEP %", 45, false, ",0.00"),
            money("OZELFIYAT", "Özel Fiyat", 80, false, ",0.00"),
            money("NETMALIYET", "Net Fiyat", 90, true, ",0.000"),
            vatNet,
            money("NETTOPLAM", "Net Toplam", 100, true, ",0.00"),
            vatTotal,
            column("raf_kodu", "Raf Kodu", 70, true, DisplayKind::Text),
            column("KAMPANYA", "", 0, false),
            column("RENK1", "", 0, false),
            column(field::IncKeyNo, "", 0, false)};
}

// Index 0 is the main store and 1 to 3 the other stores. The state and balance columns of one
// store share an index, and so they share a caption.
const char* const kStates[] = {"stok_durum", "stok_durum1", "stok_durum2", "stok_durum3"};
const char* const kBalances[] = {"STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2", "STOK_BAKIYE3"};

void applyCaptions(const catalogue::layout::BasketCaptions& captions, ColumnLayout& columns,
                   bool representative) {
    // An empty caption leaves both columns of that store with the captions standardColumns gave
    // them.
    for (std::size_t i = 0; i < 4; ++i) {
        const QString& caption = captions.statusAndBalance[i];
        if (caption.isEmpty())
            continue;
        columns.setCaption(QString::fromLatin1(kStates[i]), caption);
        columns.setCaption(QString::fromLatin1(kBalances[i]), caption);
    }
    for (std::size_t i = 0; i < 7; ++i)
        columns.setCaption(QStringLiteral("ORAN%1").arg(i + 1), captions.discounts[i]);
    // CEP % is shown only when the caption flag is set and the user is a representative; otherwise
    // it is hidden.
    columns.setVisible(QStringLiteral("cep_isk"), captions.cepColumnVisible && representative);
}

// Settings can both show and hide columns. NETMALIYET and NETTOPLAM follow one flag, and the two
// VAT columns follow another.
void applySettings(const catalogue::layout::SettingsEffects& e, ColumnLayout& columns) {
    columns.setVisible(QStringLiteral("uretici_kodu"), e.basketManufacturerCode);
    columns.setVisible(QStringLiteral("olcu_br1"), e.basketUnit);
    columns.setVisible(QString::fromLatin1(field::StokDurum), e.basketStockStatus);
    columns.setVisible(QStringLiteral("STOK_BAKIYE"), e.basketBalance);
    columns.setVisible(QString::fromLatin1(field::TStokDurum), e.basketFactoryStock);
    columns.setVisible(QStringLiteral("Liste_fiat"), e.basketListPrice);
    for (std::size_t i = 0; i < 7; ++i)
        columns.setVisible(QStringLiteral("ORAN%1").arg(i + 1), e.basketDiscount[i]);
    columns.setVisible(QStringLiteral("NETMALIYET"), e.basketNetPrice);
    columns.setVisible(QStringLiteral("NETTOPLAM"), e.basketNetPrice);
    columns.setVisible(QString::fromLatin1(catalogue::layout::basket::VatNetPrice),
                       e.basketVatNetPrice);
    columns.setVisible(QString::fromLatin1(catalogue::layout::basket::VatNetTotal),
                       e.basketVatNetPrice);
    columns.setVisible(QStringLiteral("raf_kodu"), e.basketShelfCode);
}

// applyRights only ever hides, so a right never brings back a column that a setting hid.
void applyRights(const shell::CustomerRights& rights, ColumnLayout& columns) {
    if (!rights.resimGoster)
        columns.setVisible(QString::fromLatin1(field::Img), false);
    if (!rights.muadilGoster)
        columns.setVisible(QString::fromLatin1(field::Muadil), false);
    // miktarGosterme hides all four balance columns; the state columns stay as they are.
    if (rights.miktarGosterme)
        for (const char* balance : kBalances)
            columns.setVisible(QString::fromLatin1(balance), false);
}

// A missing, null or non-numeric value gives nullopt, so the styling treats it as absent rather
// than as 0.
std::optional<double> numberOf(const db::Row& row, const char* name) {
    const QString f = QString::fromLatin1(name);
    if (!row.contains(f) || row.isNull(f))
        return std::nullopt;
    bool ok = false;
    const double value = row.value(f).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

ColumnLayout basketColumns(const BasketGridInputs& inputs) {
    ColumnLayout columns(standardColumns());
    if (inputs.captions)
        applyCaptions(*inputs.captions, columns, inputs.representative);
    if (inputs.settings)
        applySettings(*inputs.settings, columns);
    if (inputs.rights)
        applyRights(*inputs.rights, columns);
    // These two flags are applied after captions, settings and rights, so none of those steps can
    // change them.
    columns.setVisible(QStringLiteral("OZELFIYAT"), inputs.specialPriceColumn);
    columns.setVisible(QString::fromLatin1(field::Kural), inputs.ruleColumn);
    // The profile's basket column changes are applied last, on top of every earlier step.
    catalogue::layout::applyColumnChanges(inputs.profile.basketColumns, columns);
    return columns;
}

std::vector<grid::FooterSummary> basketFooters() {
    return {{QString::fromLatin1(field::StokKodu), grid::SummaryKind::Count, QString(), QString()},
            {QString::fromLatin1(field::Miktar), grid::SummaryKind::Sum, QStringLiteral("#,##0."),
             QStringLiteral("T.Miktar")}};
}

// The four balance fields in store order; basketCellStyle matches a field against this list
// case-insensitively.
QStringList basketBalanceFields() {
    QStringList out;
    for (const char* balance : kBalances)
        out.append(QString::fromLatin1(balance));
    return out;
}

grid::CellStyle basketCellStyle(const db::Row& row, const QString& field,
                                const catalogue::layout::ResultStyles& styles) {
    // The row style from the result styles is the base that every later layer is overlaid on.
    grid::CellStyle style = catalogue::layout::rowStyle(row, styles);
    const std::optional<double> renk = numberOf(row, "RENK1");
    // RENK1 values 1, 2 or 3 mark a highlighted row. Only a row without that highlight turns bold
    // for a campaign (KAMPANYA above 0).
    const bool highlighted = renk && (*renk == 1 || *renk == 2 || *renk == 3);
    const std::optional<double> kampanya = numberOf(row, "KAMPANYA");
    if (!highlighted && kampanya && *kampanya > 0)
        style.bold = true;
    // The rule marker colours both the Kural and Miktar cells; field names are compared
    // case-insensitively.
    const bool ruleCell = field.compare(QLatin1String(field::Kural), Qt::CaseInsensitive) == 0 ||
                          field.compare(QLatin1String(field::Miktar), Qt::CaseInsensitive) == 0;
    // A non-empty KURAL gives an orange cell with bold white text, and the function returns before
    // the balance check.
    if (ruleCell && row.contains(QString::fromLatin1(field::Kural)) &&
        !row.text(QString::fromLatin1(field::Kural)).isEmpty()) {
        grid::CellStyle marker;
        marker.background = grid::Colour{230, 126, 34};
        marker.foreground = grid::Colour{255, 255, 255};
        marker.bold = true;
        return style.overlaidWith(marker);
    }
    if (basketBalanceFields().contains(field, Qt::CaseInsensitive)) {
        // A balance field missing from the row passes an invalid QVariant to balanceStyle.
        const QVariant value = row.contains(field) ? row.value(field) : QVariant();
        style = style.overlaidWith(catalogue::layout::balanceStyle(value));
    }
    return style;
}

// Customers see a fixed text for each state. Only 3ARA uses the legend text, falling back to
// "Arayınız.." when it is empty; an unknown code gives an empty hint.
QString customerStateHint(const QString& code, const QString& legendText) {
    if (code == QLatin1String("1VAR"))
        return s("Stok Var");
    if (code == QLatin1String("5YOK"))
        return s("Stok Yok");
    if (code == QLatin1String("2KRT"))
        return s("Stok Kritik Miktarda");
    if (code == QLatin1String("3YOL"))
        return s("Stok Tedarik Sürecinde");
    if (code == QLatin1String("4SU"))
        return s("Sipariş Üzerine Getirtilir.");
    if (code == QLatin1String("3MAL"))
        return s("Mal Kabul Aşamasında.");
    if (code == QLatin1String("3ARA"))
        return legendText.isEmpty() ? s("Arayınız..") : legendText;
    return {};
}

QString BasketHints::hint(const db::Row& row, const QString& fieldName) const {
    // The stock code is empty when the row has no StokKodu, and it is passed to the lookups
    // unchanged.
    const QString stock = row.contains(QString::fromLatin1(field::StokKodu))
                              ? row.text(QString::fromLatin1(field::StokKodu))
                              : QString();
    // guarded gives an empty hint when there is no site connection. It also gives an empty hint
    // when the lookup throws a std::exception, so such a query error does not reach the tooltip.
    const auto guarded = [this](const auto& lookUp) -> QString {
        if (!site_)
            return {};
        try {
            return lookUp();
        } catch (const std::exception&) {
            return {};
        }
    };
    // The quantity tooltip is the rule marker text itself, with no lookup.
    if (fieldName.compare(QLatin1String(field::Miktar), Qt::CaseInsensitive) == 0)
        return row.contains(QString::fromLatin1(field::Kural))
                   ? row.text(QString::fromLatin1(field::Kural))
                   : QString();
    if (fieldName.compare(QLatin1String(field::StokDurum), Qt::CaseInsensitive) == 0) {
        // Only customers get the fixed state texts; representatives get a lookup on the site
        // connection.
        if (!representative_)
            return customerStateHint(row.text(QString::fromLatin1(field::StokDurum)).trimmed(),
                                     legendText_);
        return guarded([&] { return catalogue::layout::representativeStatusHint(*site_, stock); });
    }
    // The factory stock tooltip always uses the site lookup, for either kind of user, with
    // representative_ passed on.
    if (fieldName.compare(QLatin1String(field::TStokDurum), Qt::CaseInsensitive) == 0)
        return guarded(
            [&] { return catalogue::supplierStockText(*site_, stock, representative_); });
    // Every other field has no tooltip.
    return {};
}

} // namespace trelvanto::basket
