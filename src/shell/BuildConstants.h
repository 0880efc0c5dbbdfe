#pragma once
// The values fixed when the program is built for one distributor: brand, appearance, addresses
// and the server-address migration of old installations. Nothing here is a secret: the site
// database login lives in Ayarlar.ini (user name) and in PostgreSQL's own password or service
// file (password); the program never holds a password of its own.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace trelvanto::shell::build {

// Company brand; brand-specific behaviour is switched by this value.
QString companyBrand(); // "Kolvex"
QString companyWeb();   // the distributor's web site; base of the sign-in picture address
QString firmaUnvan();   // the distributor's legal name, printed on account reports
QString mesajBaslik();  // title of the notification window: the brand in capitals
QString yonetimReg();   // registry path kept for the brand (unused)
QString yonetimKey();   // the brand in capitals (unused)
QString skinName();     // "Caramel"

// The brand whose service host is the server name without its instance name.
QString instanceStrippingBrand(); // "Velsor"

// Appearance colours as Windows colour values (blue in the high byte).
namespace colour {
inline constexpr std::uint32_t FormColor = 0xF1F5F7;
inline constexpr std::uint32_t TopBarColorStart = 0x8FAEBE;
inline constexpr std::uint32_t TopBarColorStop = 0xFFFFFF;
inline constexpr std::uint32_t NameBarColorStar = 0xC0C0C0;
inline constexpr std::uint32_t NameBarColorStop = 0x416272;
inline constexpr std::uint32_t HeaderTextColor = 0x404080;
inline constexpr std::uint32_t GridFirstColor = 0xFFFFFF;
inline constexpr std::uint32_t GridNextColor = 0xB9FFFF;
inline constexpr std::uint32_t GridCostCoulmn = 0xAAC2CE;
inline constexpr std::uint32_t GridKmpColor = 0xC6FFC6;
inline constexpr std::uint32_t GridActiveColor = 0x416272;
inline constexpr std::uint32_t GridActiveTextColor = 0xFFFFFF;
inline constexpr std::uint32_t ComponentsFocusColor = 0xB9FFFF;
inline constexpr std::uint32_t NameBarTextColor = 0xFFFFFF;
inline constexpr std::uint32_t GroupColor = 0xC2D3DC;
inline constexpr std::uint32_t TopBarButtonColorStart = 0xBFEDFF;
inline constexpr std::uint32_t TopBarButtonColorStop = 0x52BAFF;
inline constexpr std::uint32_t FormTextColor = 0x000000;
inline constexpr std::uint32_t TopBarTextColor = 0x000000;
} // namespace colour

// Connection defaults used when Ayarlar.ini leaves a value out.
inline constexpr int DefaultPostgresPort = 5432;
QString defaultSqliteDatabase();   // "Trelvanto.db", beside Ayarlar.ini
QString defaultPostgresDatabase(); // "trelvanto"

// The TCP port of the presence service.
inline constexpr quint16 PresencePort = 10255;

// Server addresses that installations may still carry in Connect/Host although the site moved:
// each is rewritten once, at start, to currentHostAddress(). Compared without regard to case
// and surrounding blanks.
QStringList retiredHostAddresses();
QString currentHostAddress();

// The public click-to-chat address of the messaging service behind the representative card;
// the card appends the query key "phone". Change it here if the distributor uses another service.
QString chatAddressBase();

} // namespace trelvanto::shell::build
