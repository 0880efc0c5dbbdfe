/*
 * Maps a strip row's link code to the action a double-click takes; a code whose data is empty
 * falls back to None.
 */
#include "notices/StripClick.h"

namespace trelvanto::notices {

namespace {
constexpr int kLinkLength = 299;
}

StripClick stripClick(const StripItem& item, bool banner) {
    StripClick click;
    if (item.isLink == QLatin1String("A") && (!item.aramaText.isEmpty() || !item.marka.isEmpty())) {
        click.action = StripClick::Action::Search;
        click.aramaText = item.aramaText;
        click.marka = item.marka;
    } else if (item.isLink == QLatin1String("W") && !item.link.isEmpty()) {
        click.action = StripClick::Action::OpenLink;
        click.link = item.link.left(kLinkLength);
    }
    // A banner clears the boxes even when nothing is done; the footer only after a search.
    click.clearSearchBoxes = banner || click.action == StripClick::Action::Search;
    return click;
}

} // namespace trelvanto::notices
