/*
 * Checks that an address is an http or https web link before it is opened.
 */
#include "common/WebLink.h"

namespace trelvanto {

bool isWebLink(const QUrl& address) {
    // A host is required, so "http:foo" is rejected; the scheme is compared case-insensitively.
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString notAWebLinkMessage() {
    return QStringLiteral("Bu bağlantı açılmadı: yalnızca http ve https adresleri açılabilir.");
}

} // namespace trelvanto
