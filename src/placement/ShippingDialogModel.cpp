/*
 * Holds the shipping methods of the dialog and answers per-row texts, the preselected row and the
 * choice on Tamam. load or setMethods replaces the rows. Each index query checks bounds and
 * answers an empty string outside them. accept turns a row or typed text, plus the balance choice,
 * into a ShippingChoice.
 */
#include "placement/ShippingDialogModel.h"

#include "db/Database.h"

namespace trelvanto::placement {

ShippingDialogModel::ShippingDialogModel(const QString& companyBrand, bool bakiyeTakibi)
    : brand_(companyBrand), bakiyeTakibi_(bakiyeTakibi) {}

void ShippingDialogModel::load(db::Database& site, const QString& cariKod, bool representative) {
    setMethods(
        site.call(QStringLiteral("ap_CariSepetSevkTipiGetir"),
                  {{QStringLiteral("CARIKOD"), cariKod}, {QStringLiteral("TIP"), representative}})
            .rows);
}

void ShippingDialogModel::setMethods(db::RecordSet methods) {
    methods_ = std::move(methods);
}

int ShippingDialogModel::preselected() const {
    if (methods_.isEmpty())
        return -1;
    // The brand is compared case-insensitively; with only one row, even that brand preselects row
    // 0.
    if (brand_.compare(QLatin1String("tivson"), Qt::CaseInsensitive) == 0 && methods_.size() > 1)
        return 1;
    return 0;
}

QString ShippingDialogModel::detail(int index) const {
    return index >= 0 && index < methods_.size()
               ? methods_.row(index).text(QStringLiteral("SEVK_DETAY"))
               : QString();
}

QString ShippingDialogModel::description(int index) const {
    return index >= 0 && index < methods_.size()
               ? methods_.row(index).text(QStringLiteral("SEVK_ACIKLAMA"))
               : QString();
}

QString ShippingDialogModel::methodText(int index) const {
    return index >= 0 && index < methods_.size()
               ? methods_.row(index).text(QStringLiteral("SEVK_TIPI"))
               : QString();
}

std::optional<ShippingChoice> ShippingDialogModel::accept(int index, const QString& typed,
                                                          const QString& bakiye) const {
    ShippingChoice choice;
    // Without methods, the typed text is taken untrimmed, but whitespace-only text is refused.
    if (methods_.isEmpty()) {
        if (typed.trimmed().isEmpty())
            return std::nullopt;
        choice.sevkFirma = typed;
    } else {
        // The first row is the prompt of the list, never a method.
        if (index <= 0 || index >= methods_.size())
            return std::nullopt;
        choice.sevkFirma = methodText(index);
    }
    if (bakiyeTakibi_)
        choice.sevkTipi = bakiye == QLatin1String(kBakiyeYok) ? QString::fromLatin1(kBakiyeYok)
                                                              : QString::fromLatin1(kBakiyeVar);
    return choice;
}

} // namespace trelvanto::placement
