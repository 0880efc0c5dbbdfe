#pragma once
// Announcements: the site hands them out per user and terminal on three channels, and the
// client records which periodic one it has shown.
//
//  * start-up (after sign-in): ap_GetMessage with YERI "A"; records nothing;
//  * tmrReklam: ap_GetMessage with YERI "P"; closing the window INSERTs into tb_reklamdetay;
//  * tmrReklam2: ap_GetMessage2; closing the window UPDATEs the row's GOSTERIM_ZAMANI.
// Only the first row that comes back is shown; the others come with later fetches as the site
// decides. Everything shown is copied out of the result before the window opens.
#include "notices/NoticeAudience.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::notices {

enum class AnnouncementChannel { StartUp, Periodic, Second };

struct Announcement {
    QString fTip;   // "M" text, "R" picture
    QString fMesaj; // the text
    QString fYeri;  // "A" start-up, "P" periodic
    QString fIslem; // what closing records: "INSERT", "UPDATE" or "" (nothing)
    int finckeyno = 0;
    QByteArray resim; // PNG of a picture announcement
    bool isPicture() const { return fTip == QLatin1String("R"); }
};

// Runs the channel's procedure for the user; the first row, nullopt when none. Throws DbError.
std::optional<Announcement> fetchAnnouncement(db::Database& site, AnnouncementChannel channel,
                                              const NoticeAudience& who);

// On closing the window: the record of a periodic announcement (nothing for start-up ones).
// Throws DbError.
void recordAnnouncement(db::Database& site, const Announcement& shown, const NoticeAudience& who);

} // namespace trelvanto::notices
