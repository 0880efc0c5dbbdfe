#pragma once
// TMailSend: sends one HTML mail through an SMTP server with libcurl. The connection goes to
// the given port (587 by default) and upgrades with STARTTLS; without TLS the mail is not sent,
// except to a server on this machine's loopback address (the test mailbox). The account
// authenticates with its user name and password when a user name is given; the sender address
// is the account's user name. The body is sent in "iso-8859-9" (characters that code page
// cannot hold become HTML character references), headers are encoded in the same character
// set. Blocking; any thread, one object per thread.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace trelvanto::content {

// ISO-8859-9 (Latin-5) bytes of a text; a character outside the code page becomes '?' or, with
// htmlReferences, "&#N;".
QByteArray toLatin5(const QString& text, bool htmlReferences = false);

// True for "localhost", 127.0.0.0/8 and ::1.
bool isLoopbackHost(const QString& host);

// The whole message as sent after DATA (CRLF line ends, base64 body).
QByteArray buildMailMessage(const QString& fromAddress, const QString& displayName,
                            const QString& to, const QString& subject, const QStringList& lines,
                            const QDateTime& date);

class TMailSend {
public:
    static constexpr int DefaultPort = 587;

    // HostName: the SMTP server; SendUserName: the sender's display name; Password and
    // UserName: the account (the password in clear, as decoded from the settings).
    TMailSend(QString HostName, QString SendUserName, QString Password, QString UserName,
              int port = DefaultPort);

    // Sends `sMessage` (the body lines) to EMailAdres; true when the server took the mail.
    bool SendMesaj(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage);

    // Why the last SendMesaj failed (libcurl's words, never the password); empty after success.
    const QString& lastError() const { return lastError_; }

private:
    QString host_;
    QString displayName_;
    QString password_;
    QString userName_;
    int port_;
    QString lastError_;
};

} // namespace trelvanto::content
