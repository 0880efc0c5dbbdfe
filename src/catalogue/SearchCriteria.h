#pragma once
// The criteria of the catalogue search panel (page tabArama) as data: one field per control.
// The search page copies its controls into a SearchCriteria before a search and back after the
// logic changed it (clearing, stepping back through the history, equivalent searches).
//
// Everything here is plain value logic: no database, no widgets.
#include <QString>
#include <vector>

namespace trelvanto::catalogue {

// One item of an image combo box: the value passed to the search and the text shown.
struct ComboItem {
    QString value;
    QString description;
    bool operator==(const ComboItem&) const = default;
};

// The selection of an image combo box (cmbAna, cmbAlt1, cmbAlt2): index -1 when no item is
// selected; value and text of the selected item otherwise.
struct ComboSelection {
    int index = -1;
    QString value;
    QString text;
    bool selected() const { return index >= 0; }
    bool operator==(const ComboSelection&) const = default;
};

// The fixed items of cmbDurum, in this order: " " (blank, no description); "S1" "Var";
// "S2" "Kritik"; "S3" "Tedarik Sürecinde"; "S4" "Sipariş İle"; "S5" "Yok"; "S6" "Arayınız";
// "S7" "Mal Kabul Aşamasında".
const std::vector<ComboItem>& stockStatusItems();

// Index of the blank stock-status item.
inline constexpr int kBlankStockStatusIndex = 0;

struct SearchCriteria {
    QString hizliArama;  // edtHizliArama "Hızlı Arama" (METIN)
    QString marka;       // cmbMarka text "Tedarikçi" (MARKA)
    QString aracMarka;   // cmbAracMarka text "Araç Marka" (ARACMARKA)
    QString aracModel;   // cmbModel text "Araç Model" (ARACMODEL)
    int durumIndex = -1; // cmbDurum: index into stockStatusItems(), 0 the blank item, -1 none
    // cmbAna: index 0 is the design-time empty item; loaded categories start at 1 (ANAGRUP).
    ComboSelection ana;
    ComboSelection alt1;   // cmbAlt1 "Ürün Alt Kategori" (ALTGRUP1)
    ComboSelection alt2;   // cmbAlt2 "Alt Ürün Grubu 2" (ALTGRUP2)
    bool kampanya = false; // chkKmp "Kampanya" (KMP)
    bool yeni = false;     // chkYeni "Yeni Ürün" (YENI)
    QString muadil;        // edtMuadil, hidden: set only by the equivalent search (MUADIL)
    QString tamamlayici;   // edtTamamlayici, hidden: set only by the complementary search
    QString orjinalKodu;   // edtOrjinalKodu: manufacturer part number (profiles show it)
    QString grupKodu;      // edtGrupKodu: group code (profiles show it)
    bool ldYedek = false;  // chkLDYedek: the spare flag (profiles show it)

    bool operator==(const SearchCriteria&) const = default;
};

// vrtkontrol: true when at least one criterion is given: any of the texts (quick text, the three
// category texts, supplier, model, group code, manufacturer part number, vehicle make,
// equivalence key, complementary list) is not empty, or a stock-status item is selected (the
// blank item too), or Kampanya, Yeni or the spare flag is checked.
bool vrtkontrol(const SearchCriteria& criteria);

// The description of the selected stock-status item; empty for none and for the blank item.
QString stockStatusDescription(int durumIndex);
// The value of the selected stock-status item (" " for the blank item); empty for none.
QString stockStatusValue(int durumIndex);

} // namespace trelvanto::catalogue
