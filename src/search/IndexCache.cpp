/*
 * Finds, reads and writes the cache file of a site's catalogue index. cacheFile names the file
 * after a hash of the connection. readCache and writeCache share one layout: the magic bytes,
 * kFormat, the site key, the seen change number, then the index's own data. A change to what
 * writeCache writes needs the same change in readCache and a new kFormat, so that older files are
 * refused rather than misread.
 */
#include "search/IndexCache.h"

#include "db/ConnectionSettings.h"
#include "search/BinaryIO.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace trelvanto::search {

namespace {

constexpr char kMagic[8] = {'T', 'R', 'V', 'K', 'A', 'T', 'I', 'X'};
// A file carrying any other number is refused, and the index is then built afresh.
constexpr std::uint32_t kFormat = 3; // 2: the text blocks' byte classes; 3: blocks of 32

} // namespace

// SQLite sites are told apart by the database file's absolute path, PostgreSQL ones by host, port,
// database, user and extra options. The first 24 hex digits of the SHA-256 of that text name the
// file, so one connection always maps to one file.
QString cacheFile(const QString& folder, const db::ConnectionSettings& site) {
    QString identity;
    if (site.backend == db::Backend::SQLite) {
        identity = QStringLiteral("sqlite|") + QFileInfo(site.sqliteFile).absoluteFilePath();
    } else {
        identity = QStringLiteral("pg|%1|%2|%3|%4|%5")
                       .arg(site.host)
                       .arg(site.port)
                       .arg(site.database, site.user, site.extraOptions);
    }
    const QByteArray digest =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("katalog-%1.idx").arg(QString::fromLatin1(digest)));
}

std::optional<CachedIndex> readCache(const QString& file, const QString& siteKey) {
    QFile in(file);
    // An empty key never matches, so a site without one never uses a cache.
    if (siteKey.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    try {
        BinaryReader reader(in);
        char magic[sizeof kMagic];
        reader.raw(magic, sizeof magic);
        if (!std::equal(std::begin(magic), std::end(magic), std::begin(kMagic)) ||
            reader.value<std::uint32_t>() != kFormat || reader.text() != siteKey) {
            return std::nullopt;
        }
        CachedIndex cached;
        cached.seen = reader.value<qint64>();
        cached.index = CatalogueIndex::read(reader);
        // Trailing bytes mean the file is not the one written, so it is refused.
        if (!in.atEnd()) {
            return std::nullopt;
        }
        return cached;
    } catch (const CacheError&) {
        return std::nullopt;
    }
}

bool writeCache(const QString& file, const QString& siteKey, qint64 seen,
                const CatalogueIndex& index) {
    if (siteKey.isEmpty()) {
        return false;
    }
    // QSaveFile writes beside the target and replaces it only on commit, so readers see the old
    // file or the new one.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    try {
        BinaryWriter writer(out);
        writer.raw(kMagic, sizeof kMagic);
        writer.value(kFormat);
        writer.text(siteKey);
        writer.value(seen);
        index.write(writer);
    } catch (const CacheError&) {
        // Discards the partial write and leaves any earlier file as it was.
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace trelvanto::search
