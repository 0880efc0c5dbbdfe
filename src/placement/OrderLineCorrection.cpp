#include "placement/OrderLineCorrection.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "placement/PlacementMessages.h"

#include <QDebug>
#include <exception>

namespace trelvanto::placement {

bool guncelle(db::Database& site, const OrderLineEdit& edit, Interaction& interaction) {
    try {
        db::Transaction transaction(site);
        db::Params params{{QStringLiteral("MIKTAR"), edit.miktar},
                          {QStringLiteral("KEY"), edit.inckeyno}};
        for (int i = 0; i < 6; ++i)
            params.set(QStringLiteral("ISK%1").arg(i + 1), edit.isk[static_cast<std::size_t>(i)]);
        site.exec(QStringLiteral("UPDATE tb_siparisdetay SET miktar = :MIKTAR, ISK1 = :ISK1, "
                                 "ISK2 = :ISK2, ISK3 = :ISK3, ISK4 = :ISK4, ISK5 = :ISK5, "
                                 "ISK6 = :ISK6 WHERE inckeyno = :KEY"),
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
