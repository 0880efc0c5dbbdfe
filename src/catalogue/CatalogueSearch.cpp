/*
 * Runs the catalogue search behind the search page. bul() checks the user's right and the
 * criteria, then runSearch() calls find(), which either asks the in-process CatalogueEngine or
 * calls the view's site procedure, and stores the result and its pages; runSearch() then logs the
 * search and pushes the criteria into the history. typingSearch() runs find() quietly and parks a
 * TypingSearch that logTyping() or settleTyping() logs later and that bul() drops. The key
 * searches clear the page, set one hidden criterion, run bul() and empty that field again, even
 * when bul() throws. Row actions go to the seams, and changes of result, criteria, view or busy
 * state go out through the hooks.
 */
#include "catalogue/CatalogueSearch.h"

#include "catalogue/ProductInfo.h"
#include "catalogue/SearchMessages.h"
#include "common/Interaction.h"
#include "common/TurkishText.h"
#include "db/Database.h"
#include "search/CatalogueEngine.h"
#include "search/ResultPages.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

#include <algorithm>

namespace trelvanto::catalogue {

namespace {

// btnBul is disabled and the busy indicator shown for the life of one search, whatever happens.
class BusyScope {
public:
    // Holds a reference to the hook, so the SearchPageHooks it comes from must outlive the scope;
    // an empty hook makes both calls do nothing.
    explicit BusyScope(const std::function<void(bool)>& busy) : busy_(busy) {
        if (busy_) {
            busy_(true);
        }
    }
    // Also runs during stack unwinding, so a database error thrown by the search still reports
    // busy false.
    ~BusyScope() {
        if (busy_) {
            busy_(false);
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const std::function<void(bool)>& busy_;
};

// The dispatch target passed to siparisEkle for each add made from the result grid.
const QString kGonderimYeriListe = QStringLiteral("liste");

// A missing column reads as empty text (rowInt: 0), so callers take their "nothing to show" branch
// for it.
QString rowText(const db::Row& row, const char* column) {
    const QString name = QString::fromLatin1(column);
    return row.contains(name) ? row.text(name) : QString();
}

int rowInt(const db::Row& row, const char* column) {
    const QString name = QString::fromLatin1(column);
    return row.contains(name) ? row.toInt(name) : 0;
}

} // namespace

CatalogueSearch::CatalogueSearch(db::Database& db, const shell::TProgramUser& user,
                                 const shell::TProperties& properties, Interaction& interaction,
                                 const Clock& clock, SearchSeams seams, SearchPageHooks hooks,
                                 const search::EngineOptions& engineOptions)
    : db_(db), user_(user), properties_(properties), interaction_(interaction),
      seams_(std::move(seams)), hooks_(std::move(hooks)), activeTime_(clock),
      engine_(std::make_shared<search::CatalogueEngine>(engineOptions)),
      screenStatements_(std::make_shared<search::ScreenStatements>()) {
    // Starts the engine's index build at construction; find() uses the engine whenever engine_ is
    // non-null.
    engine_->prepareInBackground(db.settings());
}

CatalogueSearch::~CatalogueSearch() = default;

void CatalogueSearch::setView(SearchView view) {
    view_ = view;
    if (hooks_.viewChanged) {
        hooks_.viewChanged(viewSettings(view_));
    }
}

int CatalogueSearch::activeMinutes() const {
    // An installed minutes source takes precedence over the object's own clock.
    return minutesSource_ ? minutesSource_() : activeTime_.wholeMinutes();
}

void CatalogueSearch::setResult(std::optional<db::RecordSet> result) {
    result_ = std::move(result);
    if (hooks_.resultChanged) {
        // The hook gets a pointer into result_, valid until the next setResult; nullptr means the
        // result is closed.
        hooks_.resultChanged(result_ ? &*result_ : nullptr);
    }
}

void CatalogueSearch::notifyCriteria() {
    if (hooks_.criteriaChanged) {
        hooks_.criteriaChanged(criteria_);
    }
}

void CatalogueSearch::showSearchPage() {
    if (hooks_.showSearchPage) {
        hooks_.showSearchPage();
    }
}

SearchOutcome CatalogueSearch::bul() {
    typing_.reset(); // this search is the one the user stops at
    SearchOutcome outcome;
    // Representatives always pass; other users need Aramayapsin. The default outcome status is
    // Refused.
    if (!user_.isRepresentative() && !user_.Aramayapsin) {
        interaction_.inform(MessageKind::Caution, QString::fromUtf8(messages::kNoSearchRight));
        return outcome;
    }
    // Declared after the right check, so a refused search never toggles the busy state.
    BusyScope busy(hooks_.busyChanged);
    history_.resetCursor();
    showSearchPage();
    if (!properties_.MakerHost && seams_.baglantiKontrol) {
        seams_.baglantiKontrol(); // its answer does not stop the search
    }
    // Returns before find(), so result_, pages_, the log and the history stay as they were.
    if (!vrtkontrol(criteria_)) {
        interaction_.inform(MessageKind::Caution, QString::fromUtf8(messages::kNoCriterion));
        outcome.status = SearchStatus::NoCriterion;
        return outcome;
    }
    return runSearch();
}

SearchOutcome CatalogueSearch::find() {
    const db::Params params =
        searchParams(criteria_, user_.CariKodu, user_.isRepresentative(), properties_.CompanyBr);
    SearchOutcome outcome;
    outcome.status = SearchStatus::Done;
    // The procedure path leaves pages null and counts only the rows the procedure returned.
    if (engine_) {
        findWithEngine(params, outcome);
    } else {
        outcome.rows = db_.call(searchProcedure(view_), params).rows;
        outcome.found = outcome.rows.size();
    }
    // Replaced by every find, so a procedure search also drops the pages of an earlier engine
    // search.
    pages_ = outcome.pages;
    setResult(outcome.rows);
    return outcome;
}

SearchOutcome CatalogueSearch::typingSearch(int rows) {
    SearchOutcome outcome;
    if (!user_.isRepresentative() && !user_.Aramayapsin) {
        return outcome;
    }
    if (!vrtkontrol(criteria_)) {
        outcome.status = SearchStatus::NoCriterion;
        return outcome;
    }
    // firstScreen_ is swapped for `rows` only during find() and restored afterwards, also when
    // find() throws, so setFirstScreen keeps governing bul(). E.g. with setFirstScreen(0),
    // typingSearch(50) builds 50 rows and leaves firstScreen_ at 0.
    const int firstScreen = firstScreen_;
    firstScreen_ = rows;
    try {
        outcome = find();
    } catch (...) {
        firstScreen_ = firstScreen;
        throw;
    }
    firstScreen_ = firstScreen;
    // partial is true when fewer rows were built than found: found 120 with 50 built is partial;
    // found 30 builds all 30 and is not. The procedure path never gives a partial search.
    typing_ = TypingSearch{searchLogRow(criteria_, user_, outcome.found, activeMinutes()),
                           criteria_, outcome.rows.size() < outcome.found};
    return outcome;
}

bool CatalogueSearch::logTyping() {
    if (!typing_) {
        return false;
    }
    // typing_ is emptied before the log is written, so a throwing writeSearchLog still leaves no
    // search waiting.
    const TypingSearch waiting = std::move(*typing_);
    typing_.reset();
    writeSearchLog(db_, waiting.log);
    // An equivalent search (muadil set) is logged but kept out of the history, the same rule
    // runSearch follows.
    if (waiting.criteria.muadil.isEmpty()) {
        history_.push(waiting.criteria);
    }
    return true;
}

bool CatalogueSearch::settleTyping(int completeUpTo) {
    // Read before logTyping() clears typing_. E.g. with completeUpTo 100, a search that found 80
    // with 50 built is completed to all 80 rows; one that found 120 keeps its 50.
    const bool partial = typing_ && typing_->partial && typing_->log.sonuc <= completeUpTo;
    if (!logTyping()) {
        return false;
    }
    // pages_ is null after a procedure search, and then there is nothing to complete.
    if (partial && pages_) {
        setResult(pages_->rows(0, pages_->count()));
    }
    return true;
}

SearchOutcome CatalogueSearch::runSearch() {
    SearchOutcome outcome = find();
    if (outcome.found == 0) {
        outcome.notFoundMessage = messages::notFoundMessage(criteria_);
        // No caution is shown when the criteria give no not-found message.
        if (!outcome.notFoundMessage.isEmpty()) {
            interaction_.inform(MessageKind::Caution, outcome.notFoundMessage);
        }
    }
    // Each completed search is logged, including one that found nothing.
    writeSearchLog(db_, searchLogRow(criteria_, user_, outcome.found, activeMinutes()));
    if (criteria_.muadil.isEmpty()) {
        history_.push(criteria_);
    }
    return outcome;
}

void CatalogueSearch::findWithEngine(const db::Params& params, SearchOutcome& outcome) {
    auto rows = std::make_shared<search::ResultRows>(
        db_, params.text(QStringLiteral("CARIKOD")), params.toBool(QStringLiteral("ISPLASIYER")),
        view_ == SearchView::Catalogue, screenStatements_);
    // The result rows are built first because the match criteria take its today() date and the
    // engine takes its change log.
    search::MatchList hits = engine_->search(
        db_, site::MatchCriteria::fromParams(params, rows->today()), &rows->changeLog());
    outcome.found = static_cast<int>(hits.size());
    // E.g. 500 hits with firstScreen_ 50 build 50 rows and the pages hold all 500; a firstScreen_
    // of 0 or below builds every hit.
    const std::uint32_t shown =
        firstScreen_ > 0 ? std::min(hits.size(), static_cast<std::uint32_t>(firstScreen_))
                         : hits.size();
    outcome.rows = rows->recordSet(hits.codes(0, shown));
    // The hits and row builder move into the pages only after the first rows are built from them.
    outcome.pages = std::make_shared<search::ResultPages>(std::move(hits), std::move(rows));
}

void CatalogueSearch::temizle() {
    logTyping();
    criteria_ = SearchCriteria{};
    notifyCriteria();
    pages_.reset();
    setResult(std::nullopt);
    showSearchPage();
    history_.resetCursor();
}

void CatalogueSearch::onceki() {
    // Writes the history slot into criteria_ and hands it to the page; nothing is searched.
    SearchHistory::restore(history_.stepBack(), criteria_);
    notifyCriteria();
}

SearchOutcome CatalogueSearch::toggleView() {
    // The check comes before the switch, so without a criterion the view stays unchanged.
    if (!vrtkontrol(criteria_)) {
        interaction_.inform(MessageKind::Caution, QString::fromUtf8(messages::kNoCriterion));
        SearchOutcome outcome;
        outcome.status = SearchStatus::NoCriterion;
        return outcome;
    }
    setView(otherView(view_));
    return bul();
}

SearchOutcome CatalogueSearch::searchWithHiddenKey(QString SearchCriteria::*box,
                                                   const QString& key) {
    // Clearing first leaves only the key field set; it also logs a waiting typing search and
    // closes the old result.
    temizle();
    criteria_.*box = key;
    notifyCriteria();
    // Runs on both the normal and the exception path, so the hidden key never stays in the
    // criteria for the next search; the result stays open.
    const auto emptyAgain = [this, box] {
        criteria_.*box = QString();
        notifyCriteria();
    };
    SearchOutcome outcome;
    try {
        outcome = bul();
    } catch (...) {
        emptyAgain();
        throw;
    }
    emptyAgain();
    return outcome;
}

SearchOutcome CatalogueSearch::firsat() {
    return searchWithHiddenKey(&SearchCriteria::grupKodu, QStringLiteral("E"));
}

SearchOutcome CatalogueSearch::equivalentSearch(const QString& muadilKod) {
    return searchWithHiddenKey(&SearchCriteria::muadil, muadilKod);
}

// E.g. codes whose ToLegacyTurkish forms are A and O'B give " ('A','O''B')".
QString CatalogueSearch::complementaryList(const QStringList& memberCodes) {
    QStringList quoted;
    quoted.reserve(memberCodes.size());
    for (const QString& code : memberCodes) {
        QString legacy = text::ToLegacyTurkish(code);
        legacy.replace(QLatin1Char('\''), QStringLiteral("''"));
        quoted.append(QLatin1Char('\'') + legacy + QLatin1Char('\''));
    }
    return QStringLiteral(" (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

std::optional<SearchOutcome> CatalogueSearch::complementarySearch(const QStringList& memberCodes) {
    // An empty list returns before temizle(), so the page stays untouched.
    if (memberCodes.isEmpty()) {
        return std::nullopt;
    }
    return searchWithHiddenKey(&SearchCriteria::tamamlayici, complementaryList(memberCodes));
}

std::optional<SearchOutcome> CatalogueSearch::customerChanged() {
    if (vrtkontrol(criteria_)) {
        return bul();
    }
    temizle();
    return std::nullopt;
}

void CatalogueSearch::cellDoubleClicked(const QString& field, const db::Row& row) {
    // The picture column comes from the current view's settings, so it is matched first and
    // follows setView.
    if (field.compare(currentViewSettings().pictureField, Qt::CaseInsensitive) == 0) {
        showPictures(row);
    } else if (field.compare(QLatin1String("muadil"), Qt::CaseInsensitive) == 0) {
        showEquivalents(row);
    } else if (field.compare(QLatin1String("tamamlayici"), Qt::CaseInsensitive) == 0) {
        showComplementary(row);
    } else {
        enterPressed(row);
    }
}

void CatalogueSearch::enterPressed(const db::Row& row) {
    if (seams_.siparisEkle) {
        seams_.siparisEkle(rowText(row, "stok_kodu"), kGonderimYeriListe);
    }
}

void CatalogueSearch::showEquivalents(const db::Row& row) {
    // Nothing happens without an open result or when muadil is 0, below 0 or missing.
    if (!result_ || rowInt(row, "muadil") <= 0) {
        return;
    }
    const QString key = rowText(row, "muadil_kod");
    // With MuadilUygulama on, an empty seam means nothing happens; it does not fall back to the
    // equivalent search.
    if (properties_.MuadilUygulama) {
        if (seams_.openEquivalents) {
            seams_.openEquivalents(key);
        }
        return;
    }
    // The outcome is dropped; bul() has already shown any message.
    equivalentSearch(key);
}

void CatalogueSearch::showPictures(const db::Row& row) {
    // IMG is compared as text, so a missing column (read as empty) counts as no picture.
    if (rowText(row, "IMG") == QLatin1String("1") && seams_.openPictures) {
        seams_.openPictures(row);
    }
}

void CatalogueSearch::showComplementary(const db::Row& row) {
    if (rowInt(row, "tamamlayici") == 1 && seams_.openComplementary) {
        seams_.openComplementary(rowText(row, "stok_kodu"));
    }
}

void CatalogueSearch::addToFollowList(const db::Row& row) {
    // hasRows(): a result is open and has at least one row.
    if (hasRows() && seams_.addToFollowList) {
        seams_.addToFollowList(row);
    }
}

void CatalogueSearch::showCustomerStockMovements(const db::Row& row) {
    if (hasRows() && seams_.openCustomerStockMovements) {
        seams_.openCustomerStockMovements(row);
    }
}

void CatalogueSearch::showStockMovements(const db::Row& row) {
    if (hasRows() && seams_.openStockMovements) {
        seams_.openStockMovements(row);
    }
}

void CatalogueSearch::showOrderBalancesByStock(const db::Row& row) {
    if (hasRows() && seams_.openOrderBalancesByStock) {
        seams_.openOrderBalancesByStock(row);
    }
}

void CatalogueSearch::showOrderBalancesByCustomer() {
    if (seams_.openOrderBalancesByCustomer) {
        seams_.openOrderBalancesByCustomer();
    }
}

QString CatalogueSearch::productInfo(const db::Row& row) const {
    // Errors from the query reach the caller.
    return productInfoText(db_, rowText(row, "stok_kodu"));
}

} // namespace trelvanto::catalogue
