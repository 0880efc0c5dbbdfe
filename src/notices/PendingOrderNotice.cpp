/*
 * Decides from the reread approval list and the window state whether to alert, taking the alert's
 * text from the last row.
 */
#include "notices/PendingOrderNotice.h"

namespace trelvanto::notices {

std::optional<PendingOrderAlert> pendingOrderAlert(const db::RecordSet& waiting,
                                                   bool approvalPageInView, bool foreground,
                                                   bool ses, bool mesaj) {
    // Only the page in view together with the foreground silences it; in the background it still
    // alerts.
    if ((approvalPageInView && foreground) || waiting.isEmpty())
        return std::nullopt;
    PendingOrderAlert alert;
    // Three rows give lastRow 2 and count "3".
    alert.lastRow = waiting.size() - 1;
    const db::Row last = waiting.row(alert.lastRow);
    alert.sound = ses;
    alert.message = mesaj;
    alert.text = last.text(QStringLiteral("cari_kodu")) + QLatin1Char(' ') +
                 last.text(QStringLiteral("cari_isim"));
    alert.count = QString::number(waiting.size());
    return alert;
}

} // namespace trelvanto::notices
