#pragma once
// The pictures of the banner and footer strips and how a fetch reads them.
//
// A strip's table: up to any number of live rows, read ten at a time from ap_GetBannerTr
// (positions "L" and "R") or ap_GetFooterTr. Pages: 1 when the live count is 10 or less,
// otherwise count / 10 + 1 (so 20 rows read a third, empty page); nothing is read when no row
// is live. A row is live from its start time to the end of its end day.
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <atomic>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::notices {

enum class StripKind { BannerLeft, BannerRight, Footer };

struct StripItem {
    int inckeyno = 0;
    QByteArray resim; // JPEG
    QString aramaText;
    QString marka;
    QString link;
    QString isLink; // "A" search, "W" web page, else nothing
};

struct StripFetchResult {
    std::vector<StripItem> rows;
    std::vector<int> pageStarts; // the IPOS of every page read
    QString error;               // the error that ended the fetch early; empty when none
};

// The number of live rows of the strip.
int liveStripCount(db::Database& site, StripKind kind);
// Pages to read for `count` live rows (0 for none).
int stripPageCount(int count);
// Reads the strip's live rows page by page. A database error ends the work early: the rows read
// so far stay, the error's text is in `error`. `cancel`, when set, stops it between pages.
StripFetchResult fetchStrip(db::Database& site, StripKind kind,
                            const std::atomic_bool* cancel = nullptr);

} // namespace trelvanto::notices

Q_DECLARE_METATYPE(trelvanto::notices::StripKind)
Q_DECLARE_METATYPE(trelvanto::notices::StripFetchResult)
