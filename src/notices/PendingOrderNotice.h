#pragma once
// The pending-order notifier of office users: after the approval list has been read again, it
// decides whether to sound and to raise the desktop alert.
//
// Silent when the user looks at "Sipariş Onay" with the program in the foreground, and when the
// list is empty. Otherwise the last row is focused, the sound plays when "Ses" is checked and
// the alert, with "cari_kodu cari_isim" of the last row and the row count, shows when "Mesaj"
// is checked.
#include "db/RecordSet.h"

#include <optional>

namespace trelvanto::notices {

struct PendingOrderAlert {
    int lastRow = 0;
    bool sound = false;
    bool message = false;
    QString text;  // cari_kodu, a space, cari_isim of the last row
    QString count; // the number of rows
};

std::optional<PendingOrderAlert> pendingOrderAlert(const db::RecordSet& waiting,
                                                   bool approvalPageInView, bool foreground,
                                                   bool ses, bool mesaj);

} // namespace trelvanto::notices
