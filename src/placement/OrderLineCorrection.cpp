#include "placement/OrderLineCorrection.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "db/RecordSet.h"
#include "db/Retry.h"
#include "db/Transaction.h"
#include "erp/ErpArithmetic.h"
#include "orders/OrderMessages.h"
#include "orders/OrderStates.h"
#include "placement/PlacementMessages.h"

#include <QDebug>
#include <exception>

namespace trelvanto::placement {

namespace {

// One attempt inside its own (or the caller's) transaction. False when nothing changed: the line
// is gone or its order has left the office's queue.
bool correctLine(db::Database& site, const OrderLineEdit& edit) {
    db::Transaction transaction(site);
    const db::RecordSet found =
        site.query(QStringLiteral("SELECT siparis_no, brutfiyat FROM tb_siparisdetay WHERE "
                                  "inckeyno = :KEY"),
                   {{QStringLiteral("KEY"), edit.inckeyno}});
    if (found.isEmpty())
        return false;
    const int siparisNo = found.row(0).toInt(QStringLiteral("siparis_no"));
    // Takes the order row for this transaction, so a transfer or a deletion cannot slip in
    // between the check and the write.
    if (!orders::holdQueuedOrder(site, siparisNo))
        return false;

    db::Params params{{QStringLiteral("MIKTAR"), edit.miktar},
                      {QStringLiteral("KEY"), edit.inckeyno},
                      {QStringLiteral("SIPARIS"), siparisNo}};
    erp::DiscountRates rates{};
    for (int i = 0; i < 6; ++i) {
        const double rate = erp::roundAmount(edit.isk[static_cast<std::size_t>(i)]);
        rates[static_cast<std::size_t>(i)] = rate;
        params.set(QStringLiteral("ISK%1").arg(i + 1), rate);
    }
    // The net price follows the new rates exactly as the ERP will work it out, so the order's
    // totals and its ERP document keep agreeing.
    params.set(QStringLiteral("NET"),
               erp::chainPrice(found.row(0).toDouble(QStringLiteral("brutfiyat")), rates));
    const int changed = site.exec(
        QStringLiteral("UPDATE tb_siparisdetay SET miktar = :MIKTAR, ISK1 = :ISK1, ISK2 = :ISK2, "
                       "ISK3 = :ISK3, ISK4 = :ISK4, ISK5 = :ISK5, ISK6 = :ISK6, netfiyat = :NET "
                       "WHERE inckeyno = :KEY AND siparis_no = :SIPARIS AND siparis_no IN "
                       "(SELECT siparis_no FROM tb_siparis WHERE siparis_no = :SIPARIS AND "
                       "onaylanmis IN ('H', 'X'))"),
        params);
    if (changed != 1)
        return false; // nothing was written; the owner rolls the (empty) hold back
    transaction.commit();
    return true;
}

} // namespace

bool guncelle(db::Database& site, const OrderLineEdit& edit, Interaction& interaction) {
    try {
        if (db::withRetry(site, [&] { return correctLine(site, edit); }))
            return true;
        interaction.inform(MessageKind::Caution, orders::text::notWaitingNoChange());
        return false;
    } catch (const std::exception& error) {
        qWarning() << "order line correction:" << error.what();
        interaction.inform(MessageKind::Caution, text::correctionFailed());
        return false;
    }
}

} // namespace trelvanto::placement
