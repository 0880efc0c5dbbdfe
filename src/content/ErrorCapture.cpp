#include "content/ErrorCapture.h"

#include "common/Clock.h"
#include "common/SiteTextEncoding.h"
#include "db/DbError.h"
#include "shell/ErrorClassifier.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace trelvanto::content {

CapturedError describeError(const std::exception& error) {
    CapturedError described;
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    described.className = QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        described.message = dbError->message();
    else
        described.message = QString::fromUtf8(error.what());
    return described;
}

QStringList sessionSecrets(const shell::TProperties& properties, const shell::TProgramUser& user) {
    QStringList secrets{user.TicarisetPassword, properties.vtPassword,
                        decodeSiteText(properties.EmailPass),
                        decodeSiteText(properties.localSettings().mailPass())};
    secrets.removeAll(QString());
    // Longer secrets first, so a secret containing another is masked whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return secrets;
}

ErrorCapture::ErrorCapture(ErrorLog log, const Clock& clock, ErrorCaptureHost& host,
                           const shell::TProperties& properties, const shell::TProgramUser& user,
                           QString programVersion)
    : log_(std::move(log)), clock_(clock), host_(host), properties_(properties), user_(user),
      programVersion_(std::move(programVersion)) {}

void ErrorCapture::capture(const std::exception& error) {
    host_.closeWaitWindow();
    const ActiveWindow active = host_.activeWindow();
    if (shell::HataKontrol(error)) {
        host_.reconnect();
        return;
    }
    const CapturedError described = describeError(error);
    const QString message = maskSecrets(described.message, sessionSecrets(properties_, user_));
    log_.append(logLine(logTime(clock_.now()), active.name, described.className, message));

    ErrorWindowFields fields;
    fields.fSenderClassName = active.className;
    fields.fClassName = described.className;
    fields.fCaption = properties_.Company;
    fields.fVersion = programVersion_;
    fields.fHata = errorDescription(message);
    host_.showErrorWindow(fields);
}

void ErrorCapture::logWarning(const QString& source, const QString& message) {
    log_.append(logLine(logTime(clock_.now()), source, QStringLiteral("Uyarı"),
                        maskSecrets(message, sessionSecrets(properties_, user_))));
}

} // namespace trelvanto::content
