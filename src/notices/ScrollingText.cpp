/*
 * Reads the site's scrolling lines and steps through them one per tick, counting passes and
 * reading the list again when the pass count reaches the repeat count.
 */
#include "notices/ScrollingText.h"

#include "db/Database.h"

#include <algorithm>

namespace trelvanto::notices {

int ScrollingLine::intervalMs() const {
    // A sure of 0 or below still gives 1000 ms.
    return std::max(sure, 1) * 1000;
}

std::vector<ScrollingLine> readScrollingText(db::Database& site, const NoticeAudience& who) {
    const db::RecordSet rows =
        site.call(QStringLiteral("ap_GetYuruyenYazi"), {{QStringLiteral("PLAKODU"), who.plaKodu},
                                                        {QStringLiteral("CARIKOD"), who.cariKod}})
            .rows;
    std::vector<ScrollingLine> lines;
    for (const db::Row& row : rows)
        lines.push_back({row.text(QStringLiteral("yazi")), row.toInt(QStringLiteral("sure"))});
    return lines;
}

std::optional<ScrollingLine> ScrollingText::tick(int yaziTekrar, const Reader& read) {
    bool atEnd = false;
    if (open_) {
        ++index_;
        atEnd = index_ >= static_cast<int>(lines_.size());
    }
    if (!open_ || atEnd || lines_.empty()) {
        if (passes_ != 0 && passes_ != yaziTekrar) {
            ++passes_;
            index_ = 0;
        } else {
            index_ = 0;
            try {
                lines_ = read();
                open_ = true;
                passes_ = 1;
                ++reads_;
            } catch (const std::exception&) {
                lines_.clear();
                open_ = false;
            }
        }
    }
    if (!open_ || lines_.empty())
        return std::nullopt;
    return lines_[static_cast<std::size_t>(index_)];
}

} // namespace trelvanto::notices
