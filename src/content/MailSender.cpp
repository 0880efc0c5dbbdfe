/*
 * Turns a sender, recipient, subject and body lines into a complete MIME message in ISO-8859-9 and
 * hands it to an SMTP server through libcurl. toLatin5 supplies the code-page bytes both for the
 * encoded-word headers and for the base64 body. buildMailMessage assembles the text, and
 * TMailSend::SendMesaj feeds it to libcurl through readUpload from an Upload record.
 * isLoopbackHost decides whether TLS may be skipped, and the update fetcher uses it to allow plain
 * http.
 */
#include "content/MailSender.h"

#include <QHostAddress>
#include <QLocale>
#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace trelvanto::content {

QByteArray toLatin5(const QString& text, bool htmlReferences) {
    QByteArray out;
    out.reserve(text.size());
    const QList<uint> codes = text.toUcs4();
    // The loop works on code points, not UTF-16 units, so a character outside the BMP is one value
    // and yields one '?' or one reference. For example, U+20AC becomes "&#8364;" with
    // htmlReferences.
    for (const uint c : codes) {
        char byte = 0;
        bool ok = true;
        switch (c) {
        case 0x011E: byte = '\xD0'; break; // Ğ
        case 0x0130: byte = '\xDD'; break; // İ
        case 0x015E: byte = '\xDE'; break; // Ş
        case 0x011F: byte = '\xF0'; break; // ğ
        case 0x0131: byte = '\xFD'; break; // ı
        case 0x015F: byte = '\xFE'; break; // ş
        case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE:
            ok = false; // the Latin-1 letters Latin-5 replaced
            break;
        default:
            ok = c < 0x100;
            byte = static_cast<char>(c);
        }
        if (ok)
            out.append(byte);
        else if (htmlReferences)
            out.append("&#" + QByteArray::number(c) + ';');
        else
            out.append('?');
    }
    return out;
}

bool isLoopbackHost(const QString& host) {
    QString h = host.trimmed();
    // Brackets are stripped so that an IPv6 literal written as in a URL host, such as "[::1]",
    // parses as an address.
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(h);
    return !address.isNull() && address.isLoopback();
}

namespace {

// Builds an RFC 2047 encoded word in B (base64) form, so non-ASCII display names and subjects
// survive inside a header.
QByteArray encodedWord(const QString& text) {
    return "=?iso-8859-9?B?" + toLatin5(text).toBase64() + "?=";
}

// Removing CR and LF keeps a value from ending its header line and starting another one.
QByteArray headerSafe(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\r'));
    cleaned.remove(QLatin1Char('\n'));
    return cleaned.toLatin1();
}

} // namespace

QByteArray buildMailMessage(const QString& fromAddress, const QString& displayName,
                            const QString& to, const QString& subject, const QStringList& lines,
                            const QDateTime& date) {
    const QByteArray crlf = "\r\n";
    QByteArray message;
    // The offset is in minutes. For example, 180 gives "+0300", and -330 gives "-0530" (5 hours,
    // 30 minutes).
    const int offset = date.offsetFromUtc() / 60;
    const QByteArray zone = QByteArray(offset < 0 ? "-" : "+") +
                            QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') +
                            QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0');
    // The C locale keeps day and month names in English, as the Date header needs, whatever the
    // system language is.
    message += "Date: " +
               QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() +
               zone + crlf;
    message += "From: " + encodedWord(displayName) + " <" + headerSafe(fromAddress) + ">" + crlf;
    message += "To: <" + headerSafe(to) + ">" + crlf;
    message += "Subject: " + encodedWord(subject) + crlf;
    message += "MIME-Version: 1.0" + crlf;
    message += "Content-Type: text/html; charset=iso-8859-9" + crlf;
    message += "Content-Transfer-Encoding: base64" + crlf;
    message += crlf;
    QString body;
    for (const QString& line : lines)
        body += line + QStringLiteral("\r\n");
    // References are turned on only for the body, which is HTML and can display them; the headers
    // get '?' instead.
    const QByteArray encoded = toLatin5(body, true).toBase64();
    // The base64 text is cut into 76-character lines, each ending in CRLF; 200 characters become
    // lines of 76, 76 and 48.
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        message += encoded.mid(at, 76) + crlf;
    return message;
}

namespace {

struct Upload {
    QByteArray data;
    qsizetype sent = 0;
};

// libcurl calls this repeatedly. Each call copies at most the buffer's room, starting where the
// last call stopped, and returns 0 once everything is sent, which ends the upload.
size_t readUpload(char* buffer, size_t size, size_t count, void* userData) {
    auto* upload = static_cast<Upload*>(userData);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(upload->data.size() - upload->sent);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->data.constData() + upload->sent, n);
    upload->sent += static_cast<qsizetype>(n);
    return n;
}

} // namespace

TMailSend::TMailSend(QString HostName, QString SendUserName, QString Password, QString UserName,
                     int port)
    : host_(std::move(HostName)), displayName_(std::move(SendUserName)),
      password_(std::move(Password)), userName_(std::move(UserName)), port_(port) {}

bool TMailSend::SendMesaj(const QString& EMailAdres, const QString& Subject,
                          const QStringList& sMessage) {
    lastError_.clear();
    if (host_.trimmed().isEmpty() || EMailAdres.trimmed().isEmpty()) {
        lastError_ = QStringLiteral("no mail server or recipient");
        return false;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        lastError_ = QStringLiteral("curl_easy_init failed");
        return false;
    }
    Upload upload{buildMailMessage(userName_, displayName_, EMailAdres, Subject, sMessage,
                                   QDateTime::currentDateTime()),
                  0};
    QString hostPart = host_.trimmed();
    // A host with a colon and no brackets is taken as an IPv6 literal and bracketed, so the
    // appended port cannot be read as part of the address.
    if (hostPart.contains(QLatin1Char(':')) && !hostPart.startsWith(QLatin1Char('[')))
        hostPart = QLatin1Char('[') + hostPart + QLatin1Char(']'); // an IPv6 address
    const QByteArray url = "smtp://" + hostPart.toUtf8() + ":" + QByteArray::number(port_);
    const QByteArray from = "<" + headerSafe(userName_) + ">";
    const QByteArray rcpt = "<" + headerSafe(EMailAdres.trimmed()) + ">";
    const QByteArray user = userName_.toUtf8();
    const QByteArray pass = password_.toUtf8();
    curl_slist* recipients = curl_slist_append(nullptr, rcpt.constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only a loopback server may fall back to plain text. For any other server, libcurl fails the
    // send when STARTTLS cannot be set up.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     static_cast<long>(isLoopbackHost(host_) ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!userName_.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK)
        lastError_ = QString::fromUtf8(curl_easy_strerror(result));
    // libcurl uses the recipient list during curl_easy_perform, so the list is freed only
    // afterwards.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}

} // namespace trelvanto::content
