/*
 * Serves catalogue searches from a main CatalogueIndex together with a small second index of
 * changed products, and keeps both current from the site's change log. build() loads the index
 * from a cache file when the rows after the cached change number are still in the log. Otherwise
 * it reads the whole catalogue and writes the cache; in both cases it records the change numbers
 * missing from the log. State::adopt installs a build and clears the overlay. refresh() reads the
 * change rows after the last applied number, or from the earliest open gap, and reload() marks the
 * changed codes as removed from the main index and rebuilds the second index from their current
 * versions. search() matches both indexes, drops removed main records, and checks campaign and
 * stock-state criteria with queries to the site.
 */
#include "search/CatalogueEngine.h"

#include "db/Database.h"
#include "search/CatalogueSource.h"
#include "search/IndexCache.h"
#include "search/Lanes.h"
#include "search/ResultRows.h"

#include <QSet>
#include <chrono>
#include <future>
#include <map>
#include <thread>

namespace trelvanto::search {

namespace {

using Clock = std::chrono::steady_clock;

// Change numbers that were missing when the log was read: a transaction still running on
// PostgreSQL may fill one in later. They are looked at again for this long.
constexpr auto kGapPatience = std::chrono::seconds(60);
// How far back a build looks for such numbers.
constexpr qint64 kGapWindow = 1000;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A built or loaded main index with what goes with it.
struct Prepared {
    std::shared_ptr<const CatalogueIndex> index;
    qint64 seen = 0; // the last change the index holds
    std::map<qint64, Clock::time_point> gaps;
    QHash<QString, QString> corrections;
    bool fromCache = false;
    double ms = 0;
};

std::map<qint64, Clock::time_point> gapsBefore(db::Database& db, const ChangeLogState& log) {
    std::map<qint64, Clock::time_point> gaps;
    // A log whose last number is 0 has no rows, so nothing can be missing.
    if (log.last == 0) {
        return gaps;
    }
    // Only the last kGapWindow numbers are checked, and never numbers before the log's first row.
    // Example: first 1 and last 5000 give from 4000, so 4001..5000 are checked; with first 4500,
    // from is 4499.
    const qint64 from = std::max(log.last - kGapWindow, log.first - 1);
    QSet<qint64> present;
    for (const ChangeRow& row : changesAfter(db, from)) {
        present.insert(row.number);
    }
    const Clock::time_point now = Clock::now();
    for (qint64 n = from + 1; n <= log.last; ++n) {
        if (!present.contains(n)) {
            // Each missing number is stamped with the time it was first found missing; refresh()
            // drops it after kGapPatience.
            gaps.emplace(n, now);
        }
    }
    return gaps;
}

Prepared build(db::Database& db, const EngineOptions& options, Lanes* lanes, bool useCache) {
    const Clock::time_point start = Clock::now();
    Prepared p;
    const ChangeLogState log = changeLogState(db);
    const QString key = siteKey(db);
    p.corrections = site::CatalogueMatcher::corrections(db);
    const QString file =
        options.cacheFolder.isEmpty() ? QString() : cacheFile(options.cacheFolder, db.settings());
    if (useCache && !file.isEmpty()) {
        if (std::optional<CachedIndex> cached = readCache(file, key)) {
            // Usable when no change it lacks has been deleted from the log since.
            if (cached->seen <= log.last && (log.first == 0 || cached->seen >= log.first - 1)) {
                p.index = std::move(cached->index);
                p.seen = cached->seen;
                // Gaps are looked for only up to the cached number, because refresh() reads every
                // row after it.
                p.gaps = gapsBefore(db, {log.first, cached->seen});
                p.fromCache = true;
                p.ms = millisecondsSince(start);
                return p;
            }
        }
    }
    CatalogueIndex::Builder builder;
    loadCatalogue(db, builder);
    p.index = builder.finish(lanes);
    p.seen = log.last;
    p.gaps = gapsBefore(db, log);
    p.ms = millisecondsSince(start);
    // The cache is written even when useCache is false, so a rebuild replaces the file.
    if (!file.isEmpty()) {
        writeCache(file, key, p.seen, *p.index); // a failure only costs the next start time
    }
    return p;
}

} // namespace

struct CatalogueEngine::State {
    EngineOptions options;
    Lanes lanes;
    std::future<Prepared> background;

    std::shared_ptr<const CatalogueIndex> main;
    Bitmap removed;                           // main records whose product changed or went away
    std::map<QString, ProductRecord> changed; // current versions of changed, active products
    std::shared_ptr<const CatalogueIndex> extra;
    // Computed with main->rankOf, so each value is the number of main records that sort before the
    // changed product's code.
    std::vector<std::uint32_t> extraInsert; // per extra record: main records before it
    QHash<QString, QString> corrections;
    qint64 seen = 0;
    std::map<qint64, Clock::time_point> gaps;
    EngineStatus status;

    explicit State(EngineOptions o)
        : options(std::move(o)), lanes(options.lanes > 0 ? options.lanes : Lanes::defaultLanes()) {}

    // The new main index holds every change up to p.seen, so the removed set and the second index
    // start empty.
    void adopt(Prepared p) {
        main = std::move(p.index);
        removed = Bitmap(main->size());
        changed.clear();
        extra.reset();
        extraInsert.clear();
        corrections = std::move(p.corrections);
        seen = p.seen;
        gaps = std::move(p.gaps);
        status.ready = true;
        status.loadedFromCache = p.fromCache;
        status.prepareMs = p.ms;
        status.products = main->size();
        status.changedProducts = 0;
        status.indexBytes = main->bytes();
    }

    void rebuildExtra() {
        CatalogueIndex::Builder builder;
        for (const auto& [code, product] : changed) {
            builder.add(product);
        }
        // The second index is rebuilt from the whole changed map on each reload, without lanes.
        extra = builder.finish(nullptr);
        extraInsert.resize(extra->size());
        for (std::uint32_t i = 0; i < extra->size(); ++i) {
            extraInsert[i] = main->rankOf(extra->code(i));
        }
        status.changedProducts = extra->size();
    }

    // Reloads the products of the codes into the second index.
    void reload(db::Database& db, const QSet<QString>& codes) {
        const QStringList list(codes.begin(), codes.end());
        std::vector<ProductRecord> products = loadProducts(db, list);
        // Each listed code leaves the main results and the changed map, whether or not
        // loadProducts returned it. Only returned products come back, so a code that is gone stays
        // hidden.
        for (const QString& code : list) {
            if (const auto record = main->find(code)) {
                removed.set(*record);
            }
            changed.erase(code);
        }
        for (ProductRecord& p : products) {
            QString code = p.code;
            changed.insert_or_assign(std::move(code), std::move(p));
        }
        rebuildExtra();
    }
};

CatalogueEngine::CatalogueEngine(EngineOptions options)
    : s_(std::make_unique<State>(std::move(options))) {}

CatalogueEngine::~CatalogueEngine() {
    // Waiting keeps the background task, which holds a pointer to s_->lanes, from outliving State.
    if (s_->background.valid()) {
        s_->background.wait();
    }
}

void CatalogueEngine::prepareInBackground(const db::ConnectionSettings& site) {
    // Returns when an index is already in place, a build is already running, or the database is
    // private memory.
    if (s_->main || s_->background.valid() || isPrivateMemory(site)) {
        return;
    }
    const EngineOptions options = s_->options;
    Lanes* lanes = &s_->lanes;
    // The task works on copies of site and options and opens its own connection, which lives only
    // inside the task.
    s_->background = std::async(std::launch::async, [site, options, lanes] {
        std::unique_ptr<db::Database> own = db::Database::open(site);
        return build(*own, options, lanes, true);
    });
}

void CatalogueEngine::prepare(db::Database& db) {
    if (s_->main) {
        return;
    }
    if (s_->background.valid()) {
        try {
            // get() rethrows the task's exception and leaves the future empty, so a failed
            // background build is never retried.
            s_->adopt(s_->background.get());
            return;
        } catch (const std::exception&) {
            // The background connection failed; build on this one, which reports its own errors.
        }
    }
    s_->adopt(build(db, s_->options, &s_->lanes, true));
}

void CatalogueEngine::rebuild(db::Database& db) {
    // A pending background build is awaited and dropped so its result cannot be adopted later over
    // this rebuild.
    if (s_->background.valid()) {
        s_->background.wait();
        s_->background = {};
    }
    s_->adopt(build(db, s_->options, &s_->lanes, false));
}

void CatalogueEngine::refresh(db::Database& db, const ChangeLogState* readNow) {
    prepare(db);
    State& s = *s_;
    const ChangeLogState log = readNow ? *readNow : changeLogState(db);
    const Clock::time_point now = Clock::now();
    // A number still missing after kGapPatience is no longer waited for.
    std::erase_if(s.gaps, [&](const auto& gap) { return now - gap.second > kGapPatience; });
    if (log.last == s.seen && s.gaps.empty()) {
        return;
    }
    // The log was started again, or rows this index still needed were deleted from it.
    if (log.last < s.seen || (log.last > s.seen && log.first > s.seen + 1)) {
        rebuild(db);
        return;
    }
    // Reading starts just before the earliest open gap, so a number filled in late is picked up.
    const qint64 from = s.gaps.empty() ? s.seen : std::min(s.seen, s.gaps.begin()->first - 1);
    QSet<QString> codes;
    bool corrections = false;
    qint64 newest = s.seen;
    QSet<qint64> present;
    for (const ChangeRow& row : changesAfter(db, from)) {
        present.insert(row.number);
        // Rows up to seen that are not open gaps were applied before.
        if (row.number <= s.seen && !s.gaps.contains(row.number)) {
            continue; // applied already
        }
        s.gaps.erase(row.number);
        newest = std::max(newest, row.number);
        // A 'T' row forces a full rebuild. 'R' rows only cause the corrections to be read again
        // once, after the loop.
        if (row.kind == u'T') {
            rebuild(db);
            return;
        }
        if (row.kind == u'R') {
            corrections = true;
        } else if (!row.code.isNull()) {
            codes.insert(row.code);
        }
    }
    // Numbers between seen and the newest row that were not present become new gaps, waiting for
    // transactions that may still commit.
    for (qint64 n = s.seen + 1; n < newest; ++n) {
        if (!present.contains(n)) {
            s.gaps.emplace(n, now);
        }
    }
    s.seen = newest;
    if (corrections) {
        s.corrections = site::CatalogueMatcher::corrections(db);
    }
    if (codes.isEmpty()) {
        return;
    }
    // Codes already in the changed map are counted twice here, so this can rebuild a little before
    // the limit is reached.
    if (s.changed.size() + static_cast<std::size_t>(codes.size()) > s.options.changedLimit) {
        rebuild(db);
        return;
    }
    s.reload(db, codes);
}

MatchList CatalogueEngine::search(db::Database& db, const site::MatchCriteria& criteria,
                                  const ChangeLogState* log) {
    refresh(db, log);
    State& s = *s_;
    const SearchQuery query = SearchQuery::compile(criteria, s.corrections);
    Bitmap hits = s.main->match(query, &s.lanes);
    // Main records whose product changed or went away are replaced by their versions in the second
    // index.
    hits.subtract(s.removed);
    std::vector<std::uint32_t> extraHits;
    std::vector<std::uint32_t> extraInsert;
    if (s.extra && s.extra->size() > 0) {
        // Each hit in the second index is paired with its insert position, so MatchList can place
        // it among the main hits.
        s.extra->match(query, nullptr).forEach([&](std::uint32_t record) {
            extraHits.push_back(record);
            extraInsert.push_back(s.extraInsert[record]);
        });
    }
    MatchList list(s.main, std::move(hits), s.extra, std::move(extraHits), std::move(extraInsert));

    if (query.campaign && !list.isEmpty()) {
        // Small lists ask about their own codes; large ones read every running campaign.
        constexpr std::uint32_t kAskFor = 2000;
        QString sql =
            QStringLiteral("SELECT DISTINCT k.STOK_KODU FROM TB_KAMPANYA k "
                           "WHERE k.BASLAMA_TARIHI <= :BUGUN AND k.BITIS_TARIHI >= :BUGUN");
        db::Params params{{QStringLiteral("BUGUN"), query.today}};
        // Up to kAskFor codes are sent as an IN list; for longer lists every running campaign is
        // read and the list is filtered in memory.
        if (list.size() <= kAskFor) {
            sql +=
                QStringLiteral(" AND k.STOK_KODU IN ") + codeListSql(db, QStringLiteral("KODLAR"));
            params.set(QStringLiteral("KODLAR"), codeListValue(list.allCodes()));
        }
        QSet<QString> running;
        for (const db::Row row : db.query(sql, params)) {
            running.insert(row.text(QStringLiteral("STOK_KODU")));
        }
        list.keep([&](const QString& code) { return running.contains(code); });
    }
    if (!query.stockState.isEmpty() && !list.isEmpty()) {
        const QHash<QString, QString> states =
            ResultRows::firstWarehouseStates(db, list.allCodes());
        // A code with no warehouse state gets an empty string, which never equals the non-empty
        // query state, so it is dropped.
        list.keep([&](const QString& code) { return states.value(code) == query.stockState; });
    }
    return list;
}

EngineStatus CatalogueEngine::status() const {
    return s_->status;
}

} // namespace trelvanto::search
