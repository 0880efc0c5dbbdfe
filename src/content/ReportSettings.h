#pragma once
// The installation's settings of the error-report mail and of the update server, read from
// Ayarlar.ini (sections [Mail] and [Update], see shell/LocalSettings.h). Nothing here is built
// in: without them the report cannot be mailed and no update can be trusted.
#include "content/Updater.h"

#include <QString>

namespace trelvanto::shell {
class TProperties;
}

namespace trelvanto::content {

struct MailSettings {
    QString host;
    int port = 587;
    QString user;     // account and sender address
    QString password; // decoded from the site's text encoding
    QString to;       // the support mailbox
    QString displayName; // the site's program title and " - Dusemar"
};

// The mail password: EmailPass when the program was given one, else [Mail]/Pass; both in the
// site's text encoding.
MailSettings mailSettings(const shell::TProperties& properties);

UpdateSource updateSource(const shell::TProperties& properties);

} // namespace trelvanto::content
