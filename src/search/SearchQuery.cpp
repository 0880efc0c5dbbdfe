/*
 * Compiles a search's match criteria into a SearchQuery: each typed word is corrected, then kept
 * both plain and without code punctuation, and flagged when it looks like a code. Filters left
 * blank stay unset, and an equivalence group of 0 or an empty complementary code list marks the
 * query as finding nothing.
 */
#include "search/SearchQuery.h"

#include "search/SearchText.h"

namespace trelvanto::search {

using site::CatalogueMatcher;

SearchQuery SearchQuery::compile(const site::MatchCriteria& c,
                                 const QHash<QString, QString>& corrections) {
    SearchQuery q;
    for (const QString& typed : CatalogueMatcher::words(c.metin)) {
        const QString word = CatalogueMatcher::correctedWord(corrections, typed);
        QueryWord w;
        w.plain = word.toStdString();
        w.stripped = withoutCodePunctuation(w.plain);
        w.codeLike = CatalogueMatcher::isCodeLike(word);
        q.words.push_back(std::move(w));
    }
    if (!CatalogueMatcher::isBlank(c.marka)) {
        q.brand = c.marka;
    }
    // The main group is tested only for emptiness, unlike the other filters, which go through
    // isBlank.
    if (!c.anaGrup.isEmpty()) {
        q.categoryPattern = c.anaGrup;
    }
    if (!CatalogueMatcher::isBlank(c.altGrup1)) {
        q.categoryPrefix = c.altGrup1;
    }
    if (!CatalogueMatcher::isBlank(c.altGrup2)) {
        q.altGroup2 = c.altGrup2;
    }
    if (!CatalogueMatcher::isBlank(c.aracMarka)) {
        q.vehicleMake = c.aracMarka;
    }
    if (!CatalogueMatcher::isBlank(c.aracModel)) {
        q.vehicleModel = c.aracModel;
    }
    if (!CatalogueMatcher::isBlank(c.muadil)) {
        q.equivalence = CatalogueMatcher::equivalenceGroup(c.muadil);
        // Or-ed, so a findsNothing already set is never cleared again.
        q.findsNothing = q.findsNothing || q.equivalence == 0;
    }
    if (!CatalogueMatcher::isBlank(c.tamamlayici)) {
        q.codes = CatalogueMatcher::complementaryCodes(c.tamamlayici);
        q.findsNothing = q.findsNothing || q.codes->isEmpty();
    }
    // These four are copied whatever their value, with no blank test.
    q.onlyNew = c.yeni;
    q.stockState = CatalogueMatcher::stockStateFor(c.stokDurum);
    q.campaign = c.kampanya;
    q.today = c.today;
    return q;
}

} // namespace trelvanto::search
