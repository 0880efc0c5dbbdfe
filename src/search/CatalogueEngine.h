#pragma once
// The catalogue search engine of one client: finds the products of a search (every criterion
// of ap_Liste, see CatalogueMatcher.h) in an in-memory index instead of the site's tables, and
// returns them as a MatchList in ap_Liste's order; ResultRows builds the rows the grid shows.
//
// Staying current: before every search the engine reads the newest number of the site's change
// log (TB_STOKDEGISIM, one cheap query); when products changed it reloads just those into a small
// second index (the main one is not touched), so the search that follows a change sees it. When
// many products changed, or log rows it needed were deleted, it rebuilds the main index. Stock
// states and campaigns are not indexed: those criteria are checked on the site for each search.
//
// Start-up: prepareInBackground() builds the index on a thread of its own (with its own
// connection) while the user signs in; the first search waits for it. With a cache folder the
// index is also saved there after each build and loaded from there at start (then brought
// current from the change log), which is faster than reading the catalogue.
//
// Threads: search(), prepare() and the rest belong to one thread (the one of the connection
// they are given); only prepareInBackground's work runs elsewhere. Throws db::DbError.
#include "search/ChangeLogState.h"
#include "search/MatchList.h"
#include "site/procedures/CatalogueMatcher.h"

#include <QString>
#include <memory>

namespace trelvanto::db {
class Database;
struct ConnectionSettings;
} // namespace trelvanto::db

namespace trelvanto::search {

struct EngineOptions {
    QString cacheFolder; // empty: no index on disk
    int lanes = 0;       // threads a search uses; 0: the processors, at most 2
    // Changed products kept in the second index before the main one is rebuilt.
    std::size_t changedLimit = 20000;
};

struct EngineStatus {
    bool ready = false;
    bool loadedFromCache = false;
    double prepareMs = 0; // the last build or load, including reading the catalogue
    std::uint32_t products = 0;
    std::uint32_t changedProducts = 0; // in the second index
    std::size_t indexBytes = 0;
};

class CatalogueEngine {
public:
    explicit CatalogueEngine(EngineOptions options = {});
    ~CatalogueEngine();
    CatalogueEngine(const CatalogueEngine&) = delete;
    CatalogueEngine& operator=(const CatalogueEngine&) = delete;

    // Starts building (or loading) on a thread of its own, connecting with `site`. Does nothing
    // for an in-memory SQLite database (another connection would not see it): the first search
    // builds then.
    void prepareInBackground(const db::ConnectionSettings& site);
    // Builds (or loads) now on this connection, unless an index is ready already.
    void prepare(db::Database& db);
    // Reads the whole catalogue again now.
    void rebuild(db::Database& db);

    // Brings the index up to date with the change log (prepares it first when needed). `log`,
    // when given, is where the log stood when the caller read it just now (one read less).
    void refresh(db::Database& db, const ChangeLogState* log = nullptr);

    // The products the criteria find, in ap_Liste's order. Refreshes first (see refresh()).
    MatchList search(db::Database& db, const site::MatchCriteria& criteria,
                     const ChangeLogState* log = nullptr);

    EngineStatus status() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace trelvanto::search
