/*
 * Reads one announcement for a user from a site procedure and later records its showing in
 * tb_reklamdetay. fetchAnnouncement picks the procedure and the YERI parameter by channel and
 * presets fYeri and fIslem on the result. recordAnnouncement decides only from those two fields
 * whether to insert, update or do nothing, so the Announcement that was fetched must be the one
 * passed back when the window closes.
 */
#include "notices/Announcements.h"

#include "db/Database.h"

namespace trelvanto::notices {

std::optional<Announcement> fetchAnnouncement(db::Database& site, AnnouncementChannel channel,
                                              const NoticeAudience& who) {
    db::Params params{{QStringLiteral("PLAKODU"), who.plaKodu},
                      {QStringLiteral("CARIKOD"), who.cariKod},
                      {QStringLiteral("TERMINALNO"), who.terminalNo}};
    Announcement shown;
    QString procedure = QStringLiteral("ap_GetMessage");
    // Second sends no YERI parameter but still sets fYeri to "P", so its close is recorded;
    // StartUp leaves fIslem empty, so nothing is recorded for it.
    switch (channel) {
    case AnnouncementChannel::StartUp:
        params.set(QStringLiteral("YERI"), QStringLiteral("A"));
        shown.fYeri = QStringLiteral("A");
        break;
    case AnnouncementChannel::Periodic:
        params.set(QStringLiteral("YERI"), QStringLiteral("P"));
        shown.fYeri = QStringLiteral("P");
        shown.fIslem = QStringLiteral("INSERT");
        break;
    case AnnouncementChannel::Second:
        procedure = QStringLiteral("ap_GetMessage2");
        shown.fYeri = QStringLiteral("P");
        shown.fIslem = QStringLiteral("UPDATE");
        break;
    }
    const db::RecordSet rows = site.call(procedure, params).rows;
    if (rows.isEmpty())
        return std::nullopt;
    const db::Row first = rows.row(0);
    // Trimmed so that a padded "R " still counts as a picture in isPicture().
    shown.fTip = first.text(QStringLiteral("TIP")).trimmed();
    shown.fMesaj = first.text(QStringLiteral("ACIKLAMA"));
    shown.finckeyno = first.toInt(QStringLiteral("INCKEYNO"));
    // RESIM is read only for pictures; a text announcement keeps an empty byte array.
    if (shown.isPicture())
        shown.resim = first.value(QStringLiteral("RESIM")).toByteArray();
    return shown;
}

void recordAnnouncement(db::Database& site, const Announcement& shown, const NoticeAudience& who) {
    if (shown.fYeri != QLatin1String("P"))
        return;
    if (shown.fIslem == QLatin1String("INSERT")) {
        site.exec(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id) "
                                 "values(:reklam_id,:terminal_no,:musteri_id)"),
                  {{QStringLiteral("reklam_id"), shown.finckeyno},
                   {QStringLiteral("terminal_no"), who.terminalNo},
                   {QStringLiteral("musteri_id"), who.ownCode()}});
    } else if (shown.fIslem == QLatin1String("UPDATE")) {
        // The time is the dialect's SQL expression spliced into the statement text, so the
        // database evaluates it rather than receiving a bound value.
        site.exec(QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = ") +
                      site.dialect().now() +
                      QStringLiteral(" WHERE REKLAM_ID=:REKLAM_ID AND TERMINAL_NO=:TERMINAL_NO "
                                     "AND MUSTERI_ID=:MUSTERI_ID"),
                  {{QStringLiteral("REKLAM_ID"), shown.finckeyno},
                   {QStringLiteral("TERMINAL_NO"), who.terminalNo},
                   {QStringLiteral("MUSTERI_ID"), who.ownCode()}});
    }
}

} // namespace trelvanto::notices
