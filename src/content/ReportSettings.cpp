/*
 * Gathers the mail and update settings from the local settings and the program properties into
 * MailSettings and UpdateSource values.
 */
#include "content/ReportSettings.h"

#include "common/SiteTextEncoding.h"
#include "content/ContentMessages.h"
#include "shell/LocalSettings.h"
#include "shell/Properties.h"

namespace trelvanto::content {

MailSettings mailSettings(const shell::TProperties& properties) {
    const shell::LocalSettings& ini = properties.localSettings();
    MailSettings mail;
    mail.host = ini.mailHost();
    bool ok = false;
    const int port = ini.mailPort().toInt(&ok);
    // An unreadable or out-of-range port leaves MailSettings' default of 587 in place.
    if (ok && port > 0 && port < 65536)
        mail.port = port;
    mail.user = ini.mailUser();
    // A password held in the properties wins over the one in the settings file, and both are
    // decoded the same way.
    const QString encoded = properties.EmailPass.isEmpty() ? ini.mailPass() : properties.EmailPass;
    mail.password = decodeSiteText(encoded);
    mail.to = ini.mailTo();
    mail.displayName = properties.Company + text::mailSenderSuffix();
    return mail;
}

UpdateSource updateSource(const shell::TProperties& properties) {
    const shell::LocalSettings& ini = properties.localSettings();
    // publicKeyFromText yields an empty key for bad text, and Updater::check then reports the
    // update as not configured.
    return UpdateSource{ini.updateServer(), properties.CompanyBr,
                        publicKeyFromText(ini.updatePublicKey())};
}

} // namespace trelvanto::content
