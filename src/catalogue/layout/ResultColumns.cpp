/*
 * Builds the catalogue result grid's column layout and the adjustments it accepts afterwards.
 * standardColumns creates every column hidden except the purchase/basket marker. Icons are given
 * by name (group/item) and drawn elsewhere. ResultGridLayout owns that ColumnLayout, and setView,
 * setMoneyFormat, setStatusLegendText and setEquivalentStockShown each edit the columns they find
 * by key. The first three also store their value for the matching getters. The constructor leaves
 * the grid in the list view, with the equivalent column using its common icon.
 */
#include "catalogue/layout/ResultColumns.h"

namespace trelvanto::catalogue::layout {

namespace {

using grid::ColumnSpec;
using grid::DisplayKind;

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The key is both the layout key and the first constructor argument. Every column starts hidden,
// with Text display and an empty format unless the caller gives others.
LayoutColumn column(const char* keyName, const char* caption, int width,
                    DisplayKind display = DisplayKind::Text, const char* format = "") {
    ColumnSpec spec(s(keyName), s(caption), width, s(format), display);
    spec.visible = false;
    return {s(keyName), spec};
}

// IconByValue picks the icon from the cell's value. For example, the note column maps "1" to
// note/present.
LayoutColumn iconColumn(const char* keyName, const char* caption, int width,
                        const QHash<QString, QString>& icons) {
    LayoutColumn c = column(keyName, caption, width, DisplayKind::IconByValue);
    c.spec.icons = icons;
    return c;
}

// The seven stock states and their icons.
QHash<QString, QString> statusIcons() {
    // Each state's icon name is "status/" plus the state, which CatalogueIcons::markFor splits
    // back at the '/'.
    QHash<QString, QString> icons;
    for (const char* state : {"1VAR", "5YOK", "2KRT", "3YOL", "4SU", "3ARA", "3MAL"})
        icons.insert(s(state), QStringLiteral("status/") + s(state));
    return icons;
}

// What a customer reads when hovering a stock state.
QHash<QString, QString> statusHints(const QString& legendText) {
    // The "3ARA" hint takes legendText instead of a fixed text, so setStatusLegendText can keep it
    // equal to the legend label.
    return {{QStringLiteral("1VAR"), s("Stok Var")},
            {QStringLiteral("5YOK"), s("Stok Yok")},
            {QStringLiteral("2KRT"), s("Stok Kritik Miktarda")},
            {QStringLiteral("3YOL"), s("Stok Tedarik Sürecinde")},
            {QStringLiteral("4SU"), s("Sipariş Üzerine Getirtilir.")},
            {QStringLiteral("3ARA"), legendText},
            {QStringLiteral("3MAL"), s("Mal Kabul Aşamasında.")}};
}

QHash<QString, QString> purchaseIcons() {
    QHash<QString, QString> icons;
    // The marks are the seven non-empty combinations of the digits 1, 2 and 3, and each one gets
    // its own "purchase/<mark>" icon.
    for (const char* mark : {"1", "2", "3", "12", "13", "23", "123"})
        icons.insert(s(mark), QStringLiteral("purchase/") + s(mark));
    return icons;
}

QHash<QString, QString> purchaseHints() {
    return {{QStringLiteral("1"), s("Bu sene almış")},
            {QStringLiteral("2"), s("Geçen sene almış")},
            {QStringLiteral("3"), s("Sepette var")},
            {QStringLiteral("12"), s("Bu Sene ve geçen sene almış")},
            {QStringLiteral("13"), s("Bu Sene almış ve sepette var")},
            {QStringLiteral("23"), s("Geçen Sene almış ve sepette var")},
            {QStringLiteral("123"), s("Bu Sene, geçen sene almış ve sepette var")}};
}

std::vector<LayoutColumn> standardColumns() {
    // money is used for exactly the four moneyKeys columns, so setMoneyFormat reaches every column
    // built with this format.
    const auto money = [](const char* keyName, const char* caption, int width) {
        return column(keyName, caption, width, DisplayKind::Number, kDefaultMoneyFormat);
    };
    const auto quantity = [](const char* keyName, const char* caption, int width) {
        return column(keyName, caption, width, DisplayKind::Number, kQuantityFormat);
    };

    // The picture column starts in its list-view form. setView later rewrites its field, width,
    // display and icons.
    LayoutColumn picture = iconColumn(key::Picture, "", 42, {{"1", "picture/camera"}});
    picture.spec.field = QStringLiteral("IMG");
    picture.spec.headerIcon = QStringLiteral("picture/header");
    picture.spec.sortable = false;

    LayoutColumn stokIcon = iconColumn(key::StokIcon, "Alım / Sepet", 60, purchaseIcons());
    stokIcon.spec.hints = purchaseHints();
    stokIcon.spec.sortable = false;
    // This is the only column visible after construction.
    stokIcon.spec.visible = true;

    // Its icons start empty. The constructor fills them through setEquivalentStockShown(false).
    LayoutColumn muadil = iconColumn(key::Muadil, "MUADİL", 100, {});
    muadil.spec.alternateCaption = s("Muadillerin gelmesi için çif tıklayınız..");
    LayoutColumn tamamlayici =
        iconColumn(key::Tamamlayici, "T", 30, {{"1", "complementary/present"}});
    tamamlayici.spec.alternateCaption = s("Tamamlayıcı Ürün");

    LayoutColumn olcu = column(key::OlcuBr1, "BİRİM", 45);
    olcu.spec.alignment = Qt::AlignCenter;

    LayoutColumn status = iconColumn(key::StokDurum, "", 50, statusIcons());
    // Only the first status column gets hints. The other three show icons without hints, and
    // setStatusLegendText updates only this one.
    status.spec.hints = statusHints(s(kStatusLegendText));
    LayoutColumn status4 = iconColumn(key::StokDurum3, "", 50, statusIcons());
    // Clearing the field leaves this fourth status column bound to no result field.
    status4.spec.field.clear();

    LayoutColumn factory = iconColumn(key::TStokDurum, "Fabrika Stok", 50, {{"1", "factory/on"}});
    factory.spec.alignment = Qt::AlignRight | Qt::AlignVCenter;

    LayoutColumn kampanya =
        iconColumn(key::Kampanya, "KMP", 40, {{"1", "campaign/net"}, {"2", "campaign/percent"}});
    kampanya.spec.hints = {{QStringLiteral("1"), s("Net Fiyat Kampanyası")},
                           {QStringLiteral("2"), s("Yüzde Kampanyası")}};

    LayoutColumn campaignPrice =
        column(key::KampanyaFiyati, "KAMPANYA FIYATI", 0, DisplayKind::Number, kAmountFormat);
    campaignPrice.spec.field = s(kCampaignPriceField);

    LayoutColumn sizin = money(key::SizinFiat, "", 70);
    LayoutColumn renk = column(key::Renk1, "RENK", 0, DisplayKind::Auto);

    std::vector<LayoutColumn> columns{
        picture,
        column(key::StokKodu, "STOK KODU", 110),
        column(key::StokAdi, "ÜRÜN ADI", 280),
        iconColumn(key::StokNot, "Not", 30, {{"1", "note/present"}}),
        column(key::UreticiKodu, "ORJİNAL KODU", 80),
        column(key::Marka, "TEDARİKÇİ", 80),
        column(key::Aciklama, "AÇIKLAMA", 100),
        column(key::Aciklama1, "", 80),
        column(key::Aciklama2, "", 80),
        stokIcon,
        column(key::AracMarka, "ARAÇ", 80),
        muadil,
        tamamlayici,
        iconColumn(key::KmpAciklama, "KMP", 36, {{"1", "campaign/present"}}),
        olcu,
        quantity(key::Br1Payda, "MİN. SİP. ADET", 60),
        quantity(key::Br2Payda, "KOLİ ADET", 40),
        status,
        iconColumn(key::StokDurum1, "", 50, statusIcons()),
        iconColumn(key::StokDurum2, "", 50, statusIcons()),
        status4,
        factory,
        quantity(key::GirisMik, "GİRİŞ", 35),
        quantity(key::CikisMik, "ÇIKIŞ", 35),
        quantity(key::StokBakiye, "", 50),
        quantity(key::StokBakiye1, "", 50),
        quantity(key::StokBakiye2, "", 50),
        quantity(key::StokBakiye3, "", 50),
        kampanya,
        column(key::DovFiat, "DÖVİZ FİYATI", 60, DisplayKind::Number, kAmountFormat),
        column(key::DovizAciklama, "DÖVİZ TİPİ", 50),
        column(key::ListeFiat, "LİSTE FİYATI", 60, DisplayKind::Number, kAmountFormat),
        campaignPrice,
        column(key::StokPuan, "Puan", 40, DisplayKind::Auto),
        column(key::StokPuanDeger, "Stok puan Değeri", 60, DisplayKind::Auto),
    };
    // The seven rate columns go between the fixed block and the money columns. name holds the
    // UTF-8 bytes until quantity has copied them into a QString.
    for (const QString& rate : discountRateKeys()) {
        const QByteArray name = rate.toUtf8();
        columns.push_back(quantity(name.constData(), "", 30));
    }
    columns.push_back(money(key::NetMaliyet, "NET MALİYET", 60));
    columns.push_back(money(key::KdvNetMaliyet, "KDV DAHİL NET MALİYET", 85));
    columns.push_back(sizin);
    columns.push_back(money(key::IskFiat, "İsk. Fiyat", 0));
    columns.push_back(column(key::RafKodu, "Raf Kodu", 70));
    columns.push_back(renk);
    // The finished list holds 35 fixed columns, 7 rate columns and 6 trailing columns, 48 in all.
    return columns;
}

} // namespace

QStringList discountRateKeys() {
    return {s(key::Oran1), s(key::Oran2), s(key::Oran3), s(key::Oran4),
            s(key::Oran5), s(key::Oran6), s(key::Oran7)};
}

QStringList statusKeys() {
    return {s(key::StokDurum), s(key::StokDurum1), s(key::StokDurum2), s(key::StokDurum3)};
}

QStringList balanceKeys() {
    return {s(key::StokBakiye), s(key::StokBakiye1), s(key::StokBakiye2), s(key::StokBakiye3)};
}

QStringList moneyKeys() {
    return {s(key::NetMaliyet), s(key::KdvNetMaliyet), s(key::SizinFiat), s(key::IskFiat)};
}

// standardColumns must run first, because setEquivalentStockShown looks up the muadil column it
// creates.
ResultGridLayout::ResultGridLayout() : columns_(standardColumns()) {
    setEquivalentStockShown(false);
}

void ResultGridLayout::setView(SearchView view) {
    view_ = view;
    const ViewSettings settings = viewSettings(view);
    grid::ColumnSpec* picture = columns_.find(s(key::Picture));
    picture->field = settings.pictureField;
    picture->width = settings.pictureWidth;
    // The catalogue view draws the picture itself, so the icon map is cleared. The list view
    // restores the camera icon for "1", as the constructor set it.
    if (view == SearchView::Catalogue) {
        picture->display = DisplayKind::Picture;
        picture->icons.clear();
    } else {
        picture->display = DisplayKind::IconByValue;
        picture->icons = {{QStringLiteral("1"), QStringLiteral("picture/camera")}};
    }
}

QString ResultGridLayout::pictureField() const {
    return columns_.find(s(key::Picture))->field;
}

// The stored format is kept even for keys not found. Columns built with kAmountFormat, such as the
// list price, keep their own format.
void ResultGridLayout::setMoneyFormat(const QString& format) {
    moneyFormat_ = format;
    for (const QString& money : moneyKeys())
        if (grid::ColumnSpec* c = columns_.find(money))
            c->format = format;
}

void ResultGridLayout::setStatusLegendText(const QString& text) {
    statusLegendText_ = text;
    // insert overwrites the existing "3ARA" hint, and the other hints stay as they are.
    if (grid::ColumnSpec* status = columns_.find(s(key::StokDurum)))
        status->hints.insert(QStringLiteral("3ARA"), text);
}

void ResultGridLayout::setEquivalentStockShown(bool shown) {
    grid::ColumnSpec* muadil = columns_.find(s(key::Muadil));
    const QString common = QStringLiteral("equivalent/common");
    // Both hashes are replaced as a whole, so calling this again fully switches between the two
    // modes.
    muadil->icons = {
        {QStringLiteral("1"), shown ? QStringLiteral("equivalent/in-stock") : common},
        {QStringLiteral("2"), shown ? QStringLiteral("equivalent/out-of-stock") : common}};
    muadil->hints = {
        {QStringLiteral("1"), shown ? s("Muadili var, stokta mevcut") : s("Muadili var")},
        {QStringLiteral("2"), shown ? s("Muadili var, stokta mevcut değil") : s("Muadili var")}};
}

} // namespace trelvanto::catalogue::layout
