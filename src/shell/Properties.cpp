/*
 * Builds the program's properties from the local settings and the build constants. The constructor
 * first migrates a retired host in the settings, then copies the user, the database and the fixed
 * branding and colours. Host, port, SSL mode and backend are not copied; they are read from
 * LocalSettings on every call, so later changes to the same settings object show at once. The
 * validating getters throw SettingsError, with a message naming the bad Ayarlar.ini entry, instead
 * of substituting a value.
 */
#include "shell/Properties.h"

#include "db/ConnectionSettings.h"
#include "shell/BuildConstants.h"
#include "shell/LocalSettings.h"

namespace trelvanto::shell {

SettingsError::SettingsError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

TProperties::TProperties(LocalSettings& settings) : settings_(&settings) {
    // The migration runs before any value is read, so HostName and ServisHost never return the
    // retired address in this run.
    migrateRetiredHost(settings, build::retiredHostAddresses(), build::currentHostAddress());

    UserName = settings.user();
    DataBase = settings.database();
    CompanyWeb = build::companyWeb();
    CompanyBr = build::companyBrand();
    P_Skin = build::skinName();
    P_FormColor = build::colour::FormColor;
    P_TopBarColorStart = build::colour::TopBarColorStart;
    P_TopBarColorStop = build::colour::TopBarColorStop;
    P_NameBarColorStar = build::colour::NameBarColorStar;
    P_NameBarColorStop = build::colour::NameBarColorStop;
    P_HeaderTextColor = build::colour::HeaderTextColor;
    P_GridFirstColor = build::colour::GridFirstColor;
    P_GridNextColor = build::colour::GridNextColor;
    P_GridCostCoulmn = build::colour::GridCostCoulmn;
    P_GridKmpColor = build::colour::GridKmpColor;
    P_GridActiveColor = build::colour::GridActiveColor;
    P_GridActiveTextColor = build::colour::GridActiveTextColor;
    P_ComponentsFocusColor = build::colour::ComponentsFocusColor;
    P_NameBarTextColor = build::colour::NameBarTextColor;
    P_GroupColor = build::colour::GroupColor;
    P_TopBarButtonColorStart = build::colour::TopBarButtonColorStart;
    P_TopBarButtonColorStop = build::colour::TopBarButtonColorStop;
    P_FormTextColor = build::colour::FormTextColor;
    P_TopBarTextColor = build::colour::TopBarTextColor;
    MesajBaslik = build::mesajBaslik();
    YonetimReg = build::yonetimReg();
    YonetimKey = build::yonetimKey();
    StokDurumCaption = QStringLiteral("STOK DURUMU");
    FirmaUnvan = build::firmaUnvan();
    MusteriID = QStringLiteral("20");
}

// LocalConnection selects Host_Local instead of Host; it changes only through setLocalConnection.
QString TProperties::HostName() const {
    return LocalConnection ? settings_->hostLocal() : settings_->host();
}

// Only for the brand named by build::instanceStrippingBrand, a host such as server\INST is cut at
// the first backslash to give server. Other brands, and hosts without a backslash, are returned
// unchanged.
QString TProperties::ServisHost() const {
    const QString host = HostName();
    if (CompanyBr == build::instanceStrippingBrand()) {
        const qsizetype slash = host.indexOf(u'\\');
        if (slash >= 0) {
            return host.left(slash);
        }
    }
    return host;
}

// Empty text gives the build's default port. A value such as 0, 70000 or 54x throws instead, so a
// bad entry is reported rather than replaced.
int TProperties::Port() const {
    const QString text = settings_->port();
    if (text.isEmpty()) {
        return build::DefaultPostgresPort;
    }
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        throw SettingsError(
            QStringLiteral("Ayarlar.ini dosyasındaki port değeri geçersiz (Connect/Port = \"%1\").")
                .arg(text));
    }
    return port;
}

// An empty entry means prefer. Any other value, already lower-cased by LocalSettings, must be one
// that ConnectionSettings::isSslMode accepts, otherwise SettingsError is thrown.
QString TProperties::SslMode() const {
    const QString text = settings_->sslMode();
    if (text.isEmpty())
        return QStringLiteral("prefer");
    if (!db::ConnectionSettings::isSslMode(text)) {
        throw SettingsError(QStringLiteral("Ayarlar.ini dosyasındaki bağlantı güvenliği tanınmıyor "
                                           "(Connect/SslMode = \"%1\"; disable, allow, prefer, "
                                           "require, verify-ca ya da verify-full olmalıdır).")
                                .arg(text));
    }
    return text;
}

// An empty entry and sqlite both select SQLite. The plain comparisons work because backend()
// lower-cases the text, so PostgreSQL written in the file also matches postgresql.
db::Backend TProperties::databaseBackend() const {
    const QString text = settings_->backend();
    if (text.isEmpty() || text == QLatin1String("sqlite")) {
        return db::Backend::SQLite;
    }
    if (text == QLatin1String("postgresql")) {
        return db::Backend::PostgreSQL;
    }
    throw SettingsError(QStringLiteral("Ayarlar.ini dosyasındaki veritabanı türü tanınmıyor "
                                       "(Connect/Backend = \"%1\"; sqlite ya da postgresql "
                                       "olmalıdır).")
                            .arg(text));
}

void TProperties::setLocalConnection(bool on) {
    LocalConnection = on;
}

} // namespace trelvanto::shell
