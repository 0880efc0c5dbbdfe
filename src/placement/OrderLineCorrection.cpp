#include "placement/OrderLineCorrection.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "erp/ErpArithmetic.h"
#include "placement/PlacementMessages.h"

#include <QDebug>
#include <exception>

namespace trelvanto::placement {

bool guncelle(db::Database& site, const OrderLineEdit& edit, Interaction& interaction) {
    try {
        db::Transaction transaction(site);
        db::Params params{{QStringLiteral("MIKTAR"), edit.miktar},
                          {QStringLiteral("KEY"), edit.inckeyno}};
        erp::DiscountRates rates{};
        for (int i = 0; i < 6; ++i) {
            rates[static_cast<std::size_t>(i)] = edit.isk[static_cast<std::size_t>(i)];
            params.set(QStringLiteral("ISK%1").arg(i + 1), edit.isk[static_cast<std::size_t>(i)]);
        }
        // The net price follows the new rates exactly as the ERP will work it out, so the order's
        // totals and its ERP document keep agreeing.
        const double gross =
            site.scalar(QStringLiteral("SELECT brutfiyat FROM tb_siparisdetay WHERE inckeyno = "
                                       ":KEY"),
                        {{QStringLiteral("KEY"), edit.inckeyno}})
                .toDouble();
        params.set(QStringLiteral("NET"), erp::chainPrice(gross, rates));
        site.exec(QStringLiteral("UPDATE tb_siparisdetay SET miktar = :MIKTAR, ISK1 = :ISK1, "
                                 "ISK2 = :ISK2, ISK3 = :ISK3, ISK4 = :ISK4, ISK5 = :ISK5, "
                                 "ISK6 = :ISK6, netfiyat = :NET WHERE inckeyno = :KEY"),
                  params);
        transaction.commit();
        return true;
    } catch (const std::exception& error) {
        qWarning() << "order line correction:" << error.what();
        interaction.inform(MessageKind::Caution, text::correctionFailed());
        return false;
    }
}

} // namespace trelvanto::placement
