#pragma once
// The addresses of the product web pages: the web catalogue (TB_AYARLAR.teccat_adres, the
// setting katalogAdresi), the maker's OEM price page (TB_AYARLAR.OEMFIYAT_ADRES, shown when the
// setting WebOem is on) and the catalogue files of ap_KatalogListesi (katalogadres).
//
// The addresses are site data; before one is shown or handed to the system, it must be a web
// page (http or https) with a host, as every site link of the program. Anything else (a file or
// another scheme could start a program) is refused with a message.
#include <QString>
#include <QUrl>
#include <optional>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::product {

// The OEM price page's address of the site settings; empty when none is set. Throws db::DbError.
QString oemPriceAddress(db::Database& db);

// The address as a URL when it may be opened; nullopt for an empty, malformed or refused one.
std::optional<QUrl> openableAddress(const QString& address);

// "Adres açılamadı : " followed by the address (or "(boş)").
QString refusedAddressMessage(const QString& address);

} // namespace trelvanto::product
