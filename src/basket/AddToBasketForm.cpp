/*
 * Drives the add-to-basket form for one product. setUp combines the product record, the catalogue
 * grid's visible columns, the site properties and the user's rights into what the form shows and
 * the values it starts with. discountEdited and priceEdited keep the pocket discount and the price
 * consistent with each other. confirm checks the entry and inserts or updates the basket line.
 * setUp must run before confirm, because confirm uses the values it loads and the Yeni and
 * KayitNumarasi state that the basket check leaves in the shared TStokBilgi record.
 */
#include "basket/AddToBasketForm.h"

#include "basket/AddToBasketRules.h"
#include "basket/BasketLineWriter.h"
#include "basket/BasketMessages.h"
#include "catalogue/layout/ResultColumns.h"
#include "common/Interaction.h"
#include "equivalents/Equivalents.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

namespace trelvanto::basket {

namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

CatalogueColumnsShown CatalogueColumnsShown::from(const catalogue::layout::ResultGridLayout& grid) {
    namespace key = catalogue::layout::key;
    const catalogue::layout::ColumnLayout& columns = grid.columns();
    const auto shown = [&columns](const char* k) {
        return columns.isVisible(QString::fromLatin1(k));
    };
    const auto caption = [&columns](const char* k) {
        const grid::ColumnSpec* spec = columns.find(QString::fromLatin1(k));
        return spec ? spec->caption : QString();
    };
    CatalogueColumnsShown out;
    out.listPrice = shown(key::ListeFiat);
    out.netPrice = shown(key::NetMaliyet);
    out.vatNetPrice = shown(key::KdvNetMaliyet);
    // The main store box always shows; the second and third show when either their state column or
    // their balance column is visible.
    out.stores = {true, shown(key::StokDurum1) || shown(key::StokBakiye1),
                  shown(key::StokDurum2) || shown(key::StokBakiye2)};
    out.storeCaptions = {caption(key::StokDurum), caption(key::StokDurum1),
                         caption(key::StokDurum2)};
    out.factoryColumn = shown(key::TStokDurum);
    out.factoryCaption = caption(key::TStokDurum);
    return out;
}

// Maps a stock state code to its caption; any code not listed here, including "3MAL", gets an
// empty string.
QString stockStateCaption(const QString& code) {
    if (code == QLatin1String("1VAR"))
        return s("Var");
    if (code == QLatin1String("2KRT"))
        return s("Kritik");
    if (code == QLatin1String("3YOL"))
        return s("Tedarik Sürecinde");
    if (code == QLatin1String("4SU"))
        return s("Sipariş İle");
    if (code == QLatin1String("3ARA"))
        return s("Arayınız..");
    if (code == QLatin1String("5YOK"))
        return s("Yok");
    return {}; // "3MAL" has a picture only; other codes select nothing
}

// Unlike stockStateCaption, this counts "3MAL" as a valid state.
bool isStockState(const QString& code) {
    static const QStringList states{QStringLiteral("1VAR"), QStringLiteral("2KRT"),
                                    QStringLiteral("3YOL"), QStringLiteral("4SU"),
                                    QStringLiteral("3ARA"), QStringLiteral("3MAL"),
                                    QStringLiteral("5YOK")};
    return states.contains(code);
}

AddToBasketForm::AddToBasketForm(TStokBilgi& info, db::Database& db,
                                 const shell::TProgramUser& user,
                                 const shell::TProperties& properties, Interaction& interaction)
    : info_(info), db_(db), user_(user), properties_(properties), interaction_(interaction) {}

const AddToBasketView& AddToBasketForm::setUp(const CatalogueColumnsShown& columns) {
    AddToBasketView v;
    // 1. Prices and stock boxes as the catalogue grid shows them.
    v.listPriceVisible = columns.listPrice;
    v.netPriceVisible = columns.netPrice;
    v.vatNetPriceVisible = columns.vatNetPrice;
    v.stockStates = {info_.StokDurum, info_.StokDurum1, info_.StokDurum2};
    v.storeVisible = {true, columns.stores[1], columns.stores[2]};
    v.storeCaptions = columns.storeCaptions;
    // 2. The factory box only for a product in the factory's stock.
    v.factorySelected = info_.FabrikaDurum == 1;
    // The factory box needs both a product in the factory's stock (FabrikaDurum 1) and a visible
    // factory column in the catalogue.
    v.factoryVisible = v.factorySelected && columns.factoryColumn;
    v.factoryCaption = v.factorySelected ? columns.factoryCaption : QString();
    // 3.-5. Points, note, special price.
    v.puanVisible = properties_.PuanUygulamasi;
    v.puanDegerVisible = properties_.PuanDeger;
    // Representatives see the note whatever the KalemNot property says.
    v.noteVisible = user_.isRepresentative() || properties_.KalemNot;
    v.ozelFiyatVisible = user_.IsOzelFiyat;
    // 6. The product's basket line, if any.
    info_.SepetKotrol(db_, user_.CariKodu, interaction_);
    values = AddToBasketValues{};
    values.cepIsk = info_.CepIsk;
    values.note = info_.SatirNot.left(kNoteLength);
    values.ozelFiyat = info_.OzelFiyat;
    // 7. The quantity proposed.
    values.miktar = properties_.MinSiparisGelsin ? info_.MinSiparis : 0;
    // 8.-9. Box panel, picture button, the main store's colour.
    v.boxPanelVisible = info_.KoliAdedi > 1;
    v.pictureVisible = info_.Image == 1;
    // Only "5YOK" turns the main state red, and only then are in-stock equivalents looked up.
    v.mainStateRed = info_.StokDurum == QLatin1String("5YOK");
    if (v.mainStateRed)
        v.inStockEquivalents = equivalents::inStockEquivalents(db_, info_.StokKodu, user_.CariKodu,
                                                               user_.isRepresentative());
    // 10. A basket line is updated.
    if (info_.Yeni) {
        v.heading = s("Sepete Ürün Ekleme");
        v.confirmCaption = s("Sepete Ekle");
    } else {
        v.heading = s("Siparişi Güncelle");
        v.confirmCaption = s("Sepeti Güncelle");
        v.quantityRed = true;
        values.miktar = info_.SiparisMiktar;
    }
    // 11. The pocket discount for representatives who may grant it, on a product with a limit.
    v.stockCodeLabel = s("Stok Kodu  :");
    // For example, IskontoKisit 15 gives the label "Stok Kodu  : (15)".
    if (info_.IskontoKisit > 0 && user_.isRepresentative() && user_.CepIsk) {
        v.discountVisible = true;
        v.stockCodeLabel = s("Stok Kodu  : (") + QString::number(info_.IskontoKisit) + u')';
    }
    // 12. The price after the discount.
    values.fiyat = rules::priceAfterDiscount(info_.NetFiat, values.cepIsk);
    // The view is stored in a member, so the returned reference stays valid until the next setUp.
    view_ = v;
    return view_;
}

void AddToBasketForm::discountEdited() {
    // The discount is rounded to two places first, and the price is then recomputed from the
    // rounded value.
    values.cepIsk = rules::round2(values.cepIsk);
    values.fiyat = rules::priceAfterDiscount(info_.NetFiat, values.cepIsk);
}

void AddToBasketForm::priceEdited() {
    // If the entered price maps back to a discount, that discount is kept; otherwise the price is
    // recomputed from the current discount, discarding the edit.
    if (const std::optional<double> discount = rules::discountForPrice(info_.NetFiat, values.fiyat))
        values.cepIsk = *discount;
    else
        values.fiyat = rules::priceAfterDiscount(info_.NetFiat, values.cepIsk);
}

AddToBasketForm::Outcome AddToBasketForm::confirm() {
    Outcome outcome;
    const double quantity = values.miktar;
    // The box question is decided on the quantity entered, before the checks.
    const bool boxQuestion = rules::offersBoxCompletion(quantity, info_.KoliAdedi);

    // Checks run in the order quantity, minimum multiple, discount limit. The first failure
    // returns with nothing written and names the field to focus.
    if (!rules::quantityAccepted(quantity)) {
        outcome.focus = FormField::Quantity;
        return outcome;
    }
    if (!rules::isMinimumMultiple(quantity, info_.MinSiparis)) {
        interaction_.inform(MessageKind::Caution, text::minimumMultipleMessage());
        outcome.focus = FormField::Quantity;
        return outcome;
    }
    if (!rules::withinDiscountLimit(values.cepIsk, info_.IskontoKisit, user_.CepIskKisit)) {
        interaction_.inform(MessageKind::Caution, text::discountLimitMessage(info_.IskontoKisit));
        outcome.focus = FormField::Discount;
        return outcome;
    }

    double stored = quantity;
    // The box question is asked only when the rules offered it; declining keeps the quantity as
    // entered.
    if (boxQuestion && interaction_.confirm(text::boxQuestion(info_.KoliAdedi, info_.Birim)))
        stored = rules::completedToBoxes(quantity, info_.KoliAdedi);

    BasketLine line = BasketLine::byUser(user_, info_.StokKodu, stored);
    line.cepIsk = values.cepIsk;
    line.spNot = values.note.left(kNoteLength);
    line.ozelFiyat = values.ozelFiyat;
    // A new product is inserted; an existing line is updated by the record number that the basket
    // check in setUp loaded.
    if (info_.Yeni)
        insertBasketLine(db_, line);
    else
        updateBasketLine(db_, info_.KayitNumarasi, line);
    written_ = true;
    outcome.written = true;
    outcome.storedQuantity = stored;
    return outcome;
}

} // namespace trelvanto::basket
