/*
 * Shows the overdue-debt caution when the settings enable it. It calls ap_VadeKontrolSistemi for
 * the user's customer with Vade_GecmisGun, compares S1 from the first row with Vade_AltLimit, and
 * informs only when S1 is above it. The return value tells whether the caution was shown.
 */
#include "accounts/VadeKontrol.h"

#include "common/Interaction.h"
#include "common/NumberFormat.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

#include <QtDebug>
#include <cmath>

namespace trelvanto::accounts {

namespace {

// Comparing in rounded kuruş makes values that differ only by float error equal: 100.004 and 100
// both become 10000, so no warning.
qint64 kurus(double amount) {
    return static_cast<qint64>(std::llround(amount * 100.0));
}

} // namespace

QString vadeUyariMetni(double overdue, const QString& vadeMesaj) {
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") +
           format::formatFloat(QStringLiteral("###,##0.00"), overdue) + QStringLiteral(" TL Dir.") +
           vadeMesaj;
}

bool VadeKontrol(db::Database& site, const shell::TProperties& properties,
                 const shell::TProgramUser& user, Interaction& interaction) {
    if (!properties.Vade_UyariSistemi) {
        return false;
    }
    double overdue = 0;
    try {
        const db::ProcResult result =
            site.call(QStringLiteral("ap_VadeKontrolSistemi"),
                      {{QStringLiteral("CARIKOD"), user.CariKodu},
                       {QStringLiteral("VADE"), properties.Vade_GecmisGun}});
        // An empty result means no warning and no message.
        if (result.rows.isEmpty()) {
            return false;
        }
        overdue = result.rows.value(0, QStringLiteral("S1")).toDouble();
    } catch (const db::DbError& error) {
        qWarning().noquote() << "VadeKontrol:" << error.message();
        return false;
    }
    if (kurus(overdue) <= kurus(properties.Vade_AltLimit)) {
        return false;
    }
    interaction.inform(MessageKind::Caution, vadeUyariMetni(overdue, properties.Vade_Mesaj));
    return true;
}

} // namespace trelvanto::accounts
