/*
 * Checks basket lines against the zero-price and minimum-multiple rules and turns each breach into
 * marker text. withRuleMarkers appends that text as the KURAL column, and placementRefusal blocks
 * the order while any ticked row carries a marker. quantityRulesEnforced reads the site switch
 * that decides whether withRuleMarkers checks anything at all.
 */
#include "basket/QuantityRules.h"

#include "basket/AddToBasketRules.h"
#include "db/Database.h"

#include <cmath>

namespace trelvanto::basket {

RuleBreach ruleBreach(double quantity, double minimum, double listPrice) {
    // Price is tested first, with an exact comparison, so a zero-price line reports ZeroPrice even
    // when its quantity is not a multiple.
    if (listPrice == 0)
        return RuleBreach::ZeroPrice;
    if (!rules::isMinimumMultiple(quantity, minimum))
        return RuleBreach::NotMultiple;
    return RuleBreach::None;
}

QString ruleBreachText(RuleBreach breach, double minimum) {
    switch (breach) {
    case RuleBreach::ZeroPrice:
        return QString::fromUtf8("Fiyatı sıfır");
    case RuleBreach::NotMultiple:
        // The minimum is rounded up with a small tolerance: 2.9999999999 prints as 3, and 3.2
        // prints as 4.
        return QString::fromUtf8("Minimum %1 adedin katı değil")
            .arg(static_cast<long long>(std::ceil(minimum - 1e-9)));
    case RuleBreach::None:
        break;
    }
    // None yields empty text, which placementRefusal reads as no breach.
    return QStringLiteral("");
}

bool quantityRulesEnforced(db::Database& db) {
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT SEPET_KURAL_DENETIM FROM TB_AYARLAR"));
    // Only the first settings row is read; an empty table counts as enforced, and case and
    // surrounding spaces are ignored, so " h" also switches the check off.
    return rows.isEmpty() ||
           rows.row(0).text(QStringLiteral("SEPET_KURAL_DENETIM")).trimmed().toUpper() !=
               QLatin1String("H");
}

db::RecordSet withRuleMarkers(const db::RecordSet& basketRows, bool enforced) {
    QStringList columns = basketRows.columns();
    // The marker column is appended last, so each row gets exactly one extra value at the end.
    columns.append(QString::fromLatin1(kRuleField));
    db::RecordSet out(columns);
    for (const db::Row row : basketRows) {
        QVariantList values = row.values();
        const double minimum = row.toDouble(QStringLiteral("BR1_PAYDA"));
        // When not enforced, no rule is evaluated and every marker is "".
        const RuleBreach breach = enforced
                                      ? ruleBreach(row.toDouble(QStringLiteral("miktar")), minimum,
                                                   row.toDouble(QStringLiteral("Liste_fiat")))
                                      : RuleBreach::None;
        values.append(ruleBreachText(breach, minimum));
        out.appendRow(std::move(values));
    }
    return out;
}

std::optional<QString> placementRefusal(const db::RecordSet& markedRows) {
    QStringList named;
    for (const db::Row row : markedRows) {
        const QString breach = row.text(QString::fromLatin1(kRuleField));
        // Unticked lines never block, even with a marker.
        if (row.toInt(QStringLiteral("sp_onay")) == 1 && !breach.isEmpty())
            named.append(row.text(QStringLiteral("stok_kodu")) + QStringLiteral(" (") + breach +
                         u')');
    }
    if (named.isEmpty())
        return std::nullopt;
    return QString::fromUtf8("Sipariş kurallarına uymayan satırlar düzeltilmeden sipariş "
                             "gönderilemez: ") +
           named.join(QStringLiteral(", ")) +
           QString::fromUtf8(". Miktarı minimum adedin katı yapınız ya da satırı siliniz.");
}

} // namespace trelvanto::basket
