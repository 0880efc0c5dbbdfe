#pragma once
// The logic of the shipping dialog ("Sipariş Bilgi"): the methods offered to the user
// (ap_CariSepetSevkTipiGetir), the preselection, the balance-follow choice and the check of
// "Tamam". The widget (placement/ui/ShippingDialog.h) only binds controls to it.
#include "db/RecordSet.h"
#include "placement/OrderPlacement.h"

#include <QString>

namespace trelvanto::placement {

// "Bakiye Takibi" choices.
inline constexpr const char* kBakiyeVar = "BVAR"; // "BAKİYE TAKİBİ VAR", the default
inline constexpr const char* kBakiyeYok = "BYOK"; // "BAKİYE TAKİBİ YAPILMASIN"

class ShippingDialogModel {
public:
    // `companyBrand` "tivson" preselects the second method; `bakiyeTakibi` shows the group.
    ShippingDialogModel(const QString& companyBrand, bool bakiyeTakibi);

    // On show: the methods for the customer acted for (TIP true for a representative).
    void load(db::Database& site, const QString& cariKod, bool representative);
    // Methods given directly (SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY).
    void setMethods(db::RecordSet methods);

    const db::RecordSet& methods() const { return methods_; }
    bool freeText() const { return methods_.isEmpty(); } // the box accepts typed text
    int preselected() const;                             // -1 without rows
    bool balanceFollowVisible() const { return bakiyeTakibi_; }

    // "Son sipariş" (SEVK_DETAY) and "Açıklama" (SEVK_ACIKLAMA) of a method.
    QString detail(int index) const;
    QString description(int index) const;
    QString methodText(int index) const; // SEVK_TIPI

    // "Tamam" with the chosen row (or -1) and the text of the box: the choice, or nullopt when
    // refused (the first row with rows, empty text without); the caller shows
    // text::chooseShippingMethod() then and keeps the dialog open. `bakiye` is the chosen
    // balance-follow value, ignored when the group is hidden.
    std::optional<ShippingChoice> accept(int index, const QString& typed,
                                         const QString& bakiye) const;

private:
    QString brand_;
    bool bakiyeTakibi_;
    db::RecordSet methods_;
};

} // namespace trelvanto::placement
