#pragma once
// The catalogue search of the search page (actBul and everything around it): the right check,
// the criterion check, the call of the search procedure with its fourteen parameters, the
// not-found message, the search log, the history, clearing, the view toggle, the opportunity,
// equivalent and complementary searches, and what a row of the result leads to.
//
// The page owns the controls and keeps `criteria()` in step with them: it copies the controls
// into criteria() before calling bul(), and copies criteria() back into the controls whenever
// the hook criteriaChanged runs. Messages go through the Interaction port; dialogs and windows
// of other parts are reached through the seams. GUI thread only.
#include "catalogue/SearchCriteria.h"
#include "catalogue/SearchHistory.h"
#include "catalogue/SearchLog.h"
#include "catalogue/SearchParameters.h"
#include "db/RecordSet.h"
#include "search/CatalogueEngine.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace trelvanto {
class Interaction;
class Clock;
} // namespace trelvanto
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
class TProperties;
} // namespace trelvanto::shell
namespace trelvanto::search {
class CatalogueEngine;
class ResultPages;
class ScreenStatements;
} // namespace trelvanto::search

namespace trelvanto::catalogue {

// Targets that other parts provide. An empty seam makes its action do nothing.
struct SearchSeams {
    // The equivalents dialog TfrmMuadilSiparis for a group key (setting MuadilUygulama on).
    std::function<void(const QString& muadilKod)> openEquivalents;
    // The group list TfrmTamamlayiciUrun of a stock code.
    std::function<void(const QString& stokKodu)> openComplementary;
    // The picture viewer TfrmResim for a result row (it may page through result()).
    std::function<void(const db::Row& row)> openPictures;
    // "Takip Listesine Ekle".
    std::function<void(const db::Row& row)> addToFollowList;
    // "Cari Bazda Stok Hareket" (per-customer) and "Stok Hareket" (all customers).
    std::function<void(const db::Row& row)> openCustomerStockMovements;
    std::function<void(const db::Row& row)> openStockMovements;
    // "Stok Bazında Sipariş Bakiyelerini Göster" / "Cari Bazında Sipariş Bakiyelerini Göster".
    std::function<void(const db::Row& row)> openOrderBalancesByStock;
    std::function<void()> openOrderBalancesByCustomer;
    // SiparisEkle(sStokkodu, sGonderimYeri): the add-to-basket dialog.
    std::function<void(const QString& stokKodu, const QString& gonderimYeri)> siparisEkle;
    // BaglantiKontrol, run before a search on installations not at the maker's host.
    std::function<bool()> baglantiKontrol;
};

// What the search page does when the logic changes what it shows. Empty hooks are skipped.
struct SearchPageHooks {
    // Show tabArama, press btnArama, focus edtHizliArama; bring tabStokListesi to the front.
    std::function<void()> showSearchPage;
    // Put the criteria back into the controls (after clearing, stepping back, key searches).
    std::function<void(const SearchCriteria& criteria)> criteriaChanged;
    // A new result (focus the grid when it has rows, else edtHizliArama), or nullptr when the
    // result was closed ("Temizle": the grid empties).
    std::function<void(const db::RecordSet* result)> resultChanged;
    // True while a search runs: btnBul disabled and the busy indicator shown; false afterwards,
    // also when the search failed.
    std::function<void(bool busy)> busyChanged;
    // The view changed: rebind the picture column, recaption btnGorunum.
    std::function<void(const ViewSettings& view)> viewChanged;
};

enum class SearchStatus {
    Refused,     // customer without the search right: nothing ran
    NoCriterion, // no criterion given: nothing queried or logged, the previous result stays
    Done,        // queried and logged (rows may be empty)
};

struct SearchOutcome {
    SearchStatus status = SearchStatus::Refused;
    db::RecordSet rows; // Done: the result (its first rows only with setFirstScreen)
    int found = 0;      // Done: the number of products found
    // Done, with the search engine: every row of the result, built on demand.
    std::shared_ptr<const search::ResultPages> pages;
    QString notFoundMessage; // Done without rows: the caution shown, or empty when none was
    bool done() const { return status == SearchStatus::Done; }
};

class CatalogueSearch {
public:
    // Keeps references to everything; they must outlive this object. The activity time starts
    // paused (see activeTime()).
    CatalogueSearch(db::Database& db, const shell::TProgramUser& user,
                    const shell::TProperties& properties, Interaction& interaction,
                    const Clock& clock, SearchSeams seams = {}, SearchPageHooks hooks = {},
                    const search::EngineOptions& engineOptions = {});

    ~CatalogueSearch();

    SearchSeams& seams() { return seams_; }
    SearchPageHooks& hooks() { return hooks_; }

    // The catalogue engine that finds the products (started on this object's creation, it builds
    // its index in the background). Null: the view's procedure is called on the site instead.
    const std::shared_ptr<search::CatalogueEngine>& engine() const { return engine_; }
    void setEngine(std::shared_ptr<search::CatalogueEngine> engine) { engine_ = std::move(engine); }
    // With the engine: put only the first `rows` rows of each result into SearchOutcome::rows and
    // result() (the rest through SearchOutcome::pages); 0, the default, puts every row there.
    void setFirstScreen(int rows) { firstScreen_ = rows; }

    SearchCriteria& criteria() { return criteria_; }
    const SearchCriteria& criteria() const { return criteria_; }
    const SearchHistory& history() const { return history_; }

    // The activity clock whose whole minutes go into the log (resume on ActivePrg, pause on
    // DeactivePrg). setActiveMinutesSource replaces it, e.g. by the main window's own clock.
    ActiveTime& activeTime() { return activeTime_; }
    void setActiveMinutesSource(std::function<int()> source) { minutesSource_ = std::move(source); }

    SearchView view() const { return view_; }
    ViewSettings currentViewSettings() const { return viewSettings(view_); }
    // The settings load (KATALOG_GORUNUM): sets the view without searching; runs viewChanged.
    void setView(SearchView view);

    // The open result, if any (closed at start and by "Temizle").
    const std::optional<db::RecordSet>& result() const { return result_; }
    // The open result's pages when the engine found it (null otherwise).
    const std::shared_ptr<const search::ResultPages>& resultPages() const { return pages_; }

    // actBul. Refuses a customer without the search right ("Arama yapma yetkiniz
    // bulunmamaktadır"), resets the history cursor, shows the search page, checks the connection
    // (unless MakerHost), checks the criteria ("En az bir kriter seçmelisiniz..."), calls the
    // view's procedure, shows the not-found caution, logs the search and pushes the history
    // (not for an equivalent search). Database errors propagate; busyChanged(false) runs anyway.
    SearchOutcome bul();
    // Results as you type (the user option "Yazarken Ara"): searches the criteria as they stand
    // and shows the result, quietly: no message (no right, no criterion, nothing found), no
    // connection check, no busy state, nothing logged or put into the history yet. Builds the
    // first `rows` rows only (0: every row); the rest stay in the outcome's pages. A customer
    // without the right or criteria without a criterion leave the result as it is. The search
    // becomes the one the user stops at: settleTyping() logs it, a later typingSearch()
    // replaces it, bul() drops it (the search "Bul" runs is logged instead).
    SearchOutcome typingSearch(int rows);
    // The user stopped at the last typing search (left the box, or paused): logs it and puts it
    // into the history, once, and completes the result's rows when only the first ones were
    // built and it found at most `completeUpTo` products (a larger one keeps its first rows
    // until "Bul"). False (and nothing done) when no typing search waits.
    bool settleTyping(int completeUpTo = std::numeric_limits<int>::max());
    bool typingPending() const { return typing_.has_value(); }

    // actTemizle (F3): clears every criterion, closes the result, shows the search page and
    // resets the history cursor. A typing search still waiting is logged first.
    void temizle();
    // btnOnceki ("<"): steps back one history slot and puts it into the criteria; no search.
    void onceki();
    // btnGorunum: without a criterion the caution "En az bir kriter seçmelisiniz..." and nothing
    // else; otherwise switch to the other view and search.
    SearchOutcome toggleView();
    // btnFirsat: "Temizle", group code "E", "Bul", group code empty again.
    SearchOutcome firsat();
    // The equivalent search: "Temizle", the key into the hidden equivalence box, "Bul", the box
    // emptied again. Logged with "[Muadil]->{key} ", not pushed into the history.
    SearchOutcome equivalentSearch(const QString& muadilKod);
    // The complementary search of a group's members (in the order read): "Temizle", the list
    // text into the hidden box, "Bul", the box emptied again. No members: nothing happens
    // (nullopt).
    std::optional<SearchOutcome> complementarySearch(const QStringList& memberCodes);
    // The list text: each code through ToLegacyTurkish, quoted as an SQL string literal (quotes
    // doubled), joined by ",", wrapped as " (" + list + ")". The site reads it as data.
    static QString complementaryList(const QStringList& memberCodes);
    // After the customer acted for changed: search again when any criterion is given, else clear.
    // Returns the search's outcome, or nullopt when the page was cleared.
    std::optional<SearchOutcome> customerChanged();

    // Double-click on a result cell, by the column's field (any letter case): the picture column
    // of the view (IMG / STOK_IMG) opens the pictures when the row's IMG is "1"; muadil shows the
    // equivalents; tamamlayici opens the group list when it is exactly 1; any other column
    // SiparisEkle(stok_kodu, "liste").
    void cellDoubleClicked(const QString& field, const db::Row& row);
    // Enter on the grid with a current row: SiparisEkle(stok_kodu, "liste").
    void enterPressed(const db::Row& row);
    // "Muadillerini Göster" (Ctrl+D) and the muadil column: only when the row's muadil is above
    // 0: the equivalents dialog when MuadilUygulama is on, else the equivalent search.
    void showEquivalents(const db::Row& row);
    // "Resim Göster" (Ctrl+R) and the picture column: only when the row's IMG is "1".
    void showPictures(const db::Row& row);
    // The tamamlayici column: only when the row's tamamlayici is exactly 1.
    void showComplementary(const db::Row& row);
    // Context menu entries that need a result with rows.
    void addToFollowList(const db::Row& row);
    void showCustomerStockMovements(const db::Row& row);
    void showStockMovements(const db::Row& row);
    void showOrderBalancesByStock(const db::Row& row);
    void showOrderBalancesByCustomer();

    // The value under the cursor of the information panel: productInfoText for the row's code.
    QString productInfo(const db::Row& row) const;

private:
    bool hasRows() const { return result_ && !result_->isEmpty(); }
    int activeMinutes() const;
    void setResult(std::optional<db::RecordSet> result);
    void notifyCriteria();
    void showSearchPage();
    SearchOutcome runSearch();
    SearchOutcome find();
    // Logs the waiting typing search and pushes it into the history; false when none waits.
    bool logTyping();
    void findWithEngine(const db::Params& params, SearchOutcome& outcome);
    SearchOutcome searchWithHiddenKey(QString SearchCriteria::*box, const QString& key);

    db::Database& db_;
    const shell::TProgramUser& user_;
    const shell::TProperties& properties_;
    Interaction& interaction_;
    SearchSeams seams_;
    SearchPageHooks hooks_;
    SearchCriteria criteria_;
    SearchHistory history_;
    ActiveTime activeTime_;
    std::function<int()> minutesSource_;
    SearchView view_ = SearchView::List;
    std::optional<db::RecordSet> result_;
    std::shared_ptr<const search::ResultPages> pages_;
    std::shared_ptr<search::CatalogueEngine> engine_;
    std::shared_ptr<search::ScreenStatements> screenStatements_;
    int firstScreen_ = 0;
    // The typing search the user may stop at: its log row and criteria, and whether only its
    // first rows were built.
    struct TypingSearch {
        SearchLogRow log;
        SearchCriteria criteria;
        bool partial = false;
    };
    std::optional<TypingSearch> typing_;
};

} // namespace trelvanto::catalogue
