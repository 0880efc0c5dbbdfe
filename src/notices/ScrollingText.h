#pragma once
// The scrolling text above the catalogue (tmrYuruyenYazi), without widgets.
//
// Each tick shows the next text for its own seconds. When a pass through the list ends, the
// pass is counted; once YYaziTekrar passes are done the list is read again from the site
// (ap_GetYuruyenYazi), so a repeat count of 1 reads it after every pass. The first tick reads
// it. Errors are ignored: the list stays unread and a later tick tries again. GUI thread only.
#include "notices/NoticeAudience.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::notices {

struct ScrollingLine {
    QString yazi;
    int sure = 0; // seconds
    // How long the line stays: sure seconds, at least one second.
    int intervalMs() const;
};

// "EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD" for the user. Throws DbError.
std::vector<ScrollingLine> readScrollingText(db::Database& site, const NoticeAudience& who);

class ScrollingText {
public:
    using Reader = std::function<std::vector<ScrollingLine>()>;

    // A tick: the line to show now, nullopt when there is none (the list is empty or could not
    // be read). `yaziTekrar` is the site's repeat count.
    std::optional<ScrollingLine> tick(int yaziTekrar, const Reader& read);

    int passes() const { return passes_; } // the timer's tag: passes since the last read
    int reads() const { return reads_; }

private:
    std::vector<ScrollingLine> lines_;
    int index_ = 0;
    int passes_ = 0;
    int reads_ = 0;
    bool open_ = false;
};

} // namespace trelvanto::notices
