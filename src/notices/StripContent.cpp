/*
 * Counts a strip's live rows, turns the count into ten-row pages and calls the strip's procedure
 * once per page, collecting every row into one result. konum is used only for banners; the
 * footer's queries carry no position.
 */
#include "notices/StripContent.h"

#include "db/Database.h"

namespace trelvanto::notices {

namespace {

constexpr int kPageSize = 10;

bool isBanner(StripKind kind) {
    return kind != StripKind::Footer;
}

QString konum(StripKind kind) {
    return kind == StripKind::BannerLeft ? QStringLiteral("L") : QStringLiteral("R");
}

} // namespace

int liveStripCount(db::Database& site, StripKind kind) {
    // The start is compared with the current time and the end with today's date.
    const QString live = QStringLiteral("BASLAMA_ZAMANI <= %1 AND BITIS_ZAMANI >= %2")
                             .arg(site.dialect().now(), site.dialect().today());
    if (isBanner(kind))
        return site
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BANNER WHERE ") + live +
                        QStringLiteral(" AND KONUM = :KONUM"),
                    {{QStringLiteral("KONUM"), konum(kind)}})
            .toInt();
    return site.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_FOOTER WHERE ") + live).toInt();
}

int stripPageCount(int count) {
    if (count <= 0)
        return 0;
    if (count <= kPageSize)
        return 1;
    // 25 rows give 25 / 10 + 1 = 3 pages, at IPOS 0, 10 and 20.
    return count / kPageSize + 1;
}

StripFetchResult fetchStrip(db::Database& site, StripKind kind, const std::atomic_bool* cancel) {
    StripFetchResult result;
    try {
        // A failing count is caught below as well, leaving no rows and only the error text.
        const int pages = stripPageCount(liveStripCount(site, kind));
        for (int page = 0; page < pages; ++page) {
            if (cancel && cancel->load())
                break;
            const int ipos = page * kPageSize;
            // Recorded before the call, so a page whose call throws is still listed.
            result.pageStarts.push_back(ipos);
            const db::ProcResult read =
                isBanner(kind)
                    ? site.call(
                          QStringLiteral("ap_GetBannerTr"),
                          {{QStringLiteral("KONUM"), konum(kind)}, {QStringLiteral("IPOS"), ipos}})
                    : site.call(QStringLiteral("ap_GetFooterTr"), {{QStringLiteral("IPOS"), ipos}});
            for (const db::Row& row : read.rows) {
                // ISLINK is trimmed so that padded codes still match "A" or "W" in stripClick.
                result.rows.push_back({row.toInt(QStringLiteral("INCKEYNO")),
                                       row.value(QStringLiteral("RESIM")).toByteArray(),
                                       row.text(QStringLiteral("ARAMATEXT")),
                                       row.text(QStringLiteral("MARKA")),
                                       row.text(QStringLiteral("LINK")),
                                       row.text(QStringLiteral("ISLINK")).trimmed()});
            }
        }
    } catch (const std::exception& error) {
        result.error = QString::fromUtf8(error.what());
    }
    return result;
}

} // namespace trelvanto::notices
