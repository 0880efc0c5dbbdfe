#pragma once
// Addresses that come from the site database or the settings (payment, returns, e-document,
// cargo and chat pages) are handed to the browser only when they are web addresses: a
// "file:", "javascript:" or program-handler address stored in a table must not run anything on
// the workstation.
#include <QString>
#include <QUrl>

namespace trelvanto {

// True for a valid http or https address with a host.
bool isWebLink(const QUrl& address);

// "Bu bağlantı açılmadı: yalnızca http ve https adresleri açılabilir."
QString notAWebLinkMessage();

} // namespace trelvanto
