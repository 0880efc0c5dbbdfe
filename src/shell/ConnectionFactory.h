#pragma once
// Connection settings of the three connections the client opens: the site connection made at
// sign-in, the banner threads' own connection and the ERP company database. No password is
// ever part of them: PostgreSQL takes it from its own password file or service file.
//
// All three throw SettingsError when Ayarlar.ini holds an unusable value (port, backend).
#include "db/ConnectionSettings.h"

#include <QString>

namespace trelvanto::shell {

class TProperties;

// The version text of an executable: "%d.%d.%d.%d", e.g. "3.4.0.17".
QString versionText(int major, int minor, int patch, int build);
// This program's version text (from the build's project version).
QString programVersionText();

// The name a session carries on the server and the presence service's identity line:
// code ".t" terminal ".v" version, e.g. applicationName("120.01.005", 2, "3.4.0.17") gives
// "120.01.005.t2.v3.4.0.17". Other parts find the code as the text before ".t".
QString applicationName(const QString& code, int terminal, const QString& version);

// The site database: backend, server HostName():Port(), database DataBase, login UserName,
// under the given application name. An SQLite file path that is relative is taken from the
// folder of Ayarlar.ini; an empty one is the build's default file.
db::ConnectionSettings siteConnection(const TProperties& properties,
                                      const QString& applicationName);

// The same database and login under the application name "banner".
db::ConnectionSettings bannerConnection(const TProperties& properties);

// The ERP company database: server vtHostName (optionally "host:port" or "host,port"; empty
// means the site's server), database AktarimSirketi (empty means the site database itself),
// login vtUserName (empty means the site login), application name "B2B", on the site's backend.
// vtPassword is not used: PostgreSQL reads the password for that login from its own password
// file, like every other connection.
db::ConnectionSettings erpConnection(const TProperties& properties);

} // namespace trelvanto::shell
