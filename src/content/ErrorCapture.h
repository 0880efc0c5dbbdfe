#pragma once
// The application's error capture: every error that no command handled comes here (through
// PageHost::reportError). An error that means the site connection is gone leads to a
// reconnection (BaglantiKontrol; a failed one ends the session) and is neither logged nor shown.
// Every other error is appended to the log and shown in the error window TfrmHata. Secrets are
// masked before the error reaches the log or the window. The capture never ends the program by
// itself. GUI thread only.
#include "content/ErrorLog.h"
#include "content/ErrorReport.h"

#include <QString>
#include <QStringList>
#include <exception>

namespace trelvanto {
class Clock;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::content {

// The window the user worked in when the error happened.
struct ActiveWindow {
    QString name;      // its object name (frmListeMain, ...)
    QString className; // its class
};

// What the capture needs from the window.
class ErrorCaptureHost {
public:
    virtual ~ErrorCaptureHost() = default;
    virtual void closeWaitWindow() = 0;
    virtual ActiveWindow activeWindow() = 0;
    // BaglantiKontrol: reopens the site connection; when that fails, shows the lost-connection
    // message and ends the session.
    virtual void reconnect() = 0;
    // Sounds the system beep and shows the error window modally.
    virtual void showErrorWindow(const ErrorWindowFields& fields) = 0;
};

// An error's class (demangled C++ type) and message (for a database error its message).
struct CapturedError {
    QString className;
    QString message;
};
CapturedError describeError(const std::exception& error);

// The secrets of the session that must never be written out: the ERP password of the user,
// the ERP database password, the mail password (decoded).
QStringList sessionSecrets(const shell::TProperties& properties, const shell::TProgramUser& user);

class ErrorCapture {
public:
    // All references must outlive the capture. programVersion is fVersion.
    ErrorCapture(ErrorLog log, const Clock& clock, ErrorCaptureHost& host,
                 const shell::TProperties& properties, const shell::TProgramUser& user,
                 QString programVersion);

    void capture(const std::exception& error);
    // A message some logic could only write as a warning: logged (masked), not shown.
    void logWarning(const QString& source, const QString& message);

    const ErrorLog& log() const { return log_; }

private:
    ErrorLog log_;
    const Clock& clock_;
    ErrorCaptureHost& host_;
    const shell::TProperties& properties_;
    const shell::TProgramUser& user_;
    QString programVersion_;
};

} // namespace trelvanto::content
