/*
 * Reads the OEM price page address from the settings, decides whether an address may be opened,
 * and builds the message for a refused one.
 */
#include "product/WebAddresses.h"

#include "common/WebLink.h"
#include "db/Database.h"

namespace trelvanto::product {

QString oemPriceAddress(db::Database& db) {
    // Only the first settings row is used; with no row the address is empty.
    const db::RecordSet rows = db.query(QStringLiteral("SELECT OEMFIYAT_ADRES FROM TB_AYARLAR"));
    return rows.size() > 0 ? rows.row(0).text(QStringLiteral("OEMFIYAT_ADRES")).trimmed()
                           : QString();
}

std::optional<QUrl> openableAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (isWebLink(url))
        return url;
    return std::nullopt;
}

QString refusedAddressMessage(const QString& address) {
    const QString text = address.trimmed();
    return QStringLiteral("Adres açılamadı : ") + (text.isEmpty() ? QStringLiteral("(boş)") : text);
}

} // namespace trelvanto::product
