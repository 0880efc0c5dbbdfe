/*
 * Returns the build-time constants declared in the header, building a new string on each call.
 * Three of them follow from companyBrand(): the notification title and the brand key are both the
 * brand in capitals, and the registry path adds that key to a fixed prefix. Changing the brand
 * therefore changes all three.
 */
#include "shell/BuildConstants.h"

namespace trelvanto::shell::build {

QString companyBrand() {
    return QStringLiteral("Kolvex");
}
QString companyWeb() {
    return QStringLiteral("https://www.kolvex.example");
}
QString firmaUnvan() {
    return QStringLiteral("Kolvex Otomotiv Yedek Parça Sanayi ve Ticaret A.Ş.");
}
QString mesajBaslik() {
    return companyBrand().toUpper();
}
QString yonetimReg() {
    // yonetimKey() is defined further down. The header declaration makes it visible here, so the
    // order of definitions in this file does not matter.
    return QStringLiteral("Software\\Trelvanto\\") + yonetimKey();
}
QString yonetimKey() {
    return companyBrand().toUpper();
}
QString skinName() {
    return QStringLiteral("Caramel");
}
QString instanceStrippingBrand() {
    return QStringLiteral("Velsor");
}

QString defaultSqliteDatabase() {
    return QStringLiteral("Trelvanto.db");
}
QString defaultPostgresDatabase() {
    return QStringLiteral("trelvanto");
}

QStringList retiredHostAddresses() {
    return {QStringLiteral("b2b-eski.kolvex.example"), QStringLiteral("sql.kolvex.example")};
}
QString currentHostAddress() {
    return QStringLiteral("b2b.kolvex.example");
}

QString chatAddressBase() {
    return QStringLiteral("https://api.whatsapp.com/send");
}

} // namespace trelvanto::shell::build
