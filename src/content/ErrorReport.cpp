#include "content/ErrorReport.h"

#include <QRegularExpression>

namespace trelvanto::content {

QString errorDescription(const QString& message) {
    return QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n") + message;
}

QString escapeHtml(const QString& value) {
    return value.toHtmlEscaped();
}

QStringList reportLines(const ReportValues& v) {
    const QString navy = QStringLiteral("<TD Style=\"Color: Navy;\"><b>");
    QStringList lines{
        QStringLiteral("<html>"),
        QStringLiteral("<Title>Hata Bildirim Raporu</Title>"),
        QStringLiteral("<Body style=\"font-family: verdana;\">"),
        QStringLiteral("<Center>"),
        QStringLiteral("<H4>Dusemar Yazılım"),
        QStringLiteral("<br>Hata Bildirim Raporu<br><H4>"),
        QStringLiteral("<HR Style=\"Color: Red;\">"),
        QStringLiteral("<Table Width=\"100%\">"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Program Türü"),
        navy + escapeHtml(v.programTitle) + QStringLiteral(" Trelvanto<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>"),
        navy + escapeHtml(v.cariKodu) + QStringLiteral(" - ") + escapeHtml(v.cariUnvan) +
            QStringLiteral("<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Program Versiyonu"),
        navy + escapeHtml(v.versiyon) + QStringLiteral("<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Tarih"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><B>") + escapeHtml(v.zaman),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Başlık<TD>"),
        escapeHtml(v.baslik),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Sınf Adı<TD>"),
        escapeHtml(v.sinif),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hatayı oluşturan<TD>"),
        escapeHtml(v.gonderen),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hata açıklaması<TD>"),
    };
    QString hata = v.hata;
    hata.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : hata.split(QLatin1Char('\n')))
        lines.append(escapeHtml(line));
    lines << QStringLiteral("</Table>") << QStringLiteral("<BR><HR Style=\"Color: navy;\"> ")
          << QStringLiteral("</Center>") << QStringLiteral("</Body>") << QStringLiteral("</html>");
    return lines;
}

QString maskSecrets(const QString& text, const QStringList& knownSecrets) {
    QString masked = text;
    for (const QString& secret : knownSecrets) {
        if (!secret.isEmpty())
            masked.replace(secret, QStringLiteral("***"));
    }
    // key=value and key: value pairs of connection strings and messages.
    static const QRegularExpression keyed(
        QStringLiteral("(\\b(?:password|passwd|pwd|pass|şifre|sifre|parola)\\s*[=:]\\s*)"
                       "('[^']*'|\"[^\"]*\"|[^\\s;,&]+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    masked.replace(keyed, QStringLiteral("\\1***"));
    // Credentials inside addresses.
    static const QRegularExpression address(
        QStringLiteral("(\\b[a-zA-Z][a-zA-Z0-9+.-]*://[^/\\s:@]+:)[^/\\s@]+@"));
    masked.replace(address, QStringLiteral("\\1***@"));
    return masked;
}

} // namespace trelvanto::content
