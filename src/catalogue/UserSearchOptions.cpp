/*
 * Reads and writes the YazarkenAra flag under a per-user group "AramaSecenekleri/<key>" in the
 * QSettings the caller supplies.
 */
#include "catalogue/UserSearchOptions.h"

#include <QSettings>

namespace trelvanto::catalogue {

namespace {

// One group per user; the key never becomes a path of its own ('/' and '\' are Qt's separators).
QString groupOf(const QString& userKey) {
    // The key is trimmed, so " ab " and "ab" share a group. "a/b" becomes "AramaSecenekleri/a_b".
    QString key = userKey.trimmed();
    key.replace(u'/', u'_');
    key.replace(u'\\', u'_');
    return QStringLiteral("AramaSecenekleri/") + key;
}

} // namespace

UserSearchOptions loadUserSearchOptions(QSettings& settings, const QString& userKey) {
    UserSearchOptions options;
    if (userKey.trimmed().isEmpty()) {
        return options;
    }
    const QVariant value = settings.value(groupOf(userKey) + QStringLiteral("/YazarkenAra"));
    // A missing key gives an invalid QVariant, so the default stays.
    if (value.isValid()) {
        options.yazarkenAra = value.toBool();
    }
    return options;
}

void storeUserSearchOptions(QSettings& settings, const QString& userKey,
                            const UserSearchOptions& options) {
    if (userKey.trimmed().isEmpty()) {
        return;
    }
    settings.setValue(groupOf(userKey) + QStringLiteral("/YazarkenAra"), options.yazarkenAra);
    // sync writes the change out at once, without waiting for the QSettings object to be
    // destroyed.
    settings.sync();
}

} // namespace trelvanto::catalogue
