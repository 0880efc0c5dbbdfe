#pragma once
// The error window's fields and the HTML error report built from them. Every value is
// HTML-escaped before it goes into the report (an error text holding markup must not change
// the report), and known secrets are masked before a value reaches the log, the window or the
// report.
#include <QString>
#include <QStringList>

namespace trelvanto::content {

// What TfrmHata shows (filled before it is shown).
struct ErrorWindowFields {
    QString fSenderClassName; // the class of the window the error happened in
    QString fClassName;       // the class of the error
    QString fCaption;         // the main window's caption (the site's program title)
    QString fVersion;         // the program's version, "%d.%d.%d.%d"
    QString fHata;            // errorDescription(message)
};

// "DİKKAT! Hata Algılandı!" + line break + "Tespit Edilen hata türü : " + line break + message.
QString errorDescription(const QString& message);

// The values of one report: the window's boxes and who was working.
struct ReportValues {
    QString programTitle; // the site's program title (Company)
    QString cariKodu;     // the customer acted for; empty when none is chosen
    QString cariUnvan;    // that customer's title
    QString versiyon;     // edtVersiyon
    QString zaman;        // edtZAMAN
    QString baslik;       // edtBASLIK
    QString sinif;        // edtSINIF
    QString gonderen;     // edtGONDEREN
    QString hata;         // memHATA (line breaks kept)
};

// The report, one entry per line (no line ends in the entries).
QStringList reportLines(const ReportValues& values);

// &, <, > and " as entities.
QString escapeHtml(const QString& value);

// Masks secrets in a text: the values after password-like keys ("password=", "Pwd=", "Şifre:"
// ...), the password part of "scheme://user:password@host" addresses, and every text of
// `knownSecrets` (empty texts ignored) become "***".
QString maskSecrets(const QString& text, const QStringList& knownSecrets = {});

} // namespace trelvanto::content
