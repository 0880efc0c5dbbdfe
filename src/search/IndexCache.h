#pragma once
// The catalogue index saved on disk between runs: one file per site connection in the cache
// folder, holding the site's key (TB_ARAMAKIMLIK, so another site's file is never used), the
// last change of the log the index holds, and the index itself.
#include "search/CatalogueIndex.h"

#include <QString>
#include <memory>
#include <optional>

namespace trelvanto::db {
struct ConnectionSettings;
}

namespace trelvanto::search {

// The file for a site connection (the folder is made when missing).
QString cacheFile(const QString& folder, const db::ConnectionSettings& site);

struct CachedIndex {
    std::shared_ptr<const CatalogueIndex> index;
    qint64 seen = 0;
};

// The saved index when the file is there, whole, of this program's format and of the site with
// this key; nullopt otherwise.
std::optional<CachedIndex> readCache(const QString& file, const QString& siteKey);
// Replaces the file as a whole (never half written); false when it could not be written.
bool writeCache(const QString& file, const QString& siteKey, qint64 seen,
                const CatalogueIndex& index);

} // namespace trelvanto::search
