#pragma once
// What a double-click on a strip's picture does.
//
// ISLINK "A" with a search text or a brand: the catalogue search with the text in the
// quick-search box and the brand in the brand box. ISLINK "W" with an address: the address in
// the default browser (at most its first 299 characters). Anything else: nothing. A banner's
// double-click always ends by emptying both search boxes; the footer's only after its own search.
#include "notices/StripContent.h"

namespace trelvanto::notices {

struct StripClick {
    enum class Action { None, Search, OpenLink };
    Action action = Action::None;
    QString aramaText;
    QString marka;
    QString link;
    bool clearSearchBoxes = false;
};

StripClick stripClick(const StripItem& item, bool banner);

} // namespace trelvanto::notices
