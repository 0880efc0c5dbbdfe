// The error capture's log and window, the HTML report and its mail to a loopback SMTP server.
#include "common/SiteTextEncoding.h"
#include "content/ErrorCapture.h"
#include "content/ErrorLog.h"
#include "content/ErrorReport.h"
#include "content/MailSender.h"
#include "content/ReportSettings.h"
#include "content/LoopbackServers.h"
#include "db/DbError.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "support/FixedClock.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace trelvanto::content_test {
namespace {

using namespace trelvanto::content;

QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(ErrorReport, WithoutCustomerTheCustomerRowCarriesTheSeparatorAlone) {
    const QStringList lines = reportLines(ReportValues{});
    EXPECT_TRUE(lines.contains(QStringLiteral("<TD Style=\"Color: Navy;\"><b> - <b>")));
    EXPECT_EQ(lines.first(), QStringLiteral("<html>"));
    EXPECT_EQ(lines.last(), QStringLiteral("</html>"));
    EXPECT_TRUE(lines.contains(QStringLiteral("<BR><HR Style=\"Color: navy;\"> ")));
}

TEST(ErrorReport, ValuesAreEscapedSoMarkupCannotChangeTheReport) {
    ReportValues values;
    values.programTitle = QStringLiteral("Kolvex <B2B>");
    values.cariKodu = QStringLiteral("120.01.001");
    values.cariUnvan = QStringLiteral("Yıldız & Oğulları");
    values.hata = QStringLiteral("satır 1 </Table><script>x()</script>\nsatır \"2\"");
    const QStringList lines = reportLines(values);
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QStringLiteral("<script>")));
    EXPECT_EQ(all.count(QStringLiteral("</Table>")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "<TD Style=\"Color: Navy;\"><b>120.01.001 - Yıldız &amp; Oğulları<b>")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>Kolvex &lt;B2B&gt; Trelvanto<b>")));
    // The error text keeps its line breaks: one line each, after the description's header.
    const qsizetype header = lines.indexOf(QStringLiteral("<TD><b>Hata açıklaması<TD>"));
    ASSERT_GE(header, 0);
    EXPECT_EQ(lines[header + 2], QStringLiteral("satır &quot;2&quot;"));
    EXPECT_EQ(lines[header + 3], QStringLiteral("</Table>"));
}

TEST(ErrorReport, SecretsAreMasked) {
    struct Case {
        QString text;
        QStringList known;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("host=db port=5432 user=u password=gizli123 dbname=site"), {},
         QStringLiteral("host=db port=5432 user=u password=*** dbname=site")},
        {QStringLiteral("Provider=X;User ID=sa;Password=Abc;Data Source=srv"), {},
         QStringLiteral("Provider=X;User ID=sa;Password=***;Data Source=srv")},
        {QStringLiteral("PWD='a b c' rest"), {}, QStringLiteral("PWD=*** rest")},
        {QStringLiteral("Şifre: 1234 yanlış"), {}, QStringLiteral("Şifre: *** yanlış")},
        {QStringLiteral("smtp://user:s3cret@mail.example:587"), {},
         QStringLiteral("smtp://user:***@mail.example:587")},
        {QStringLiteral("ERP girişi reddedildi: Ofis!2024 geçersiz"), {QStringLiteral("Ofis!2024")},
         QStringLiteral("ERP girişi reddedildi: *** geçersiz")},
        {QStringLiteral("no secret here: 42"), {QString()}, QStringLiteral("no secret here: 42")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskSecrets(c.text, c.known), c.expected) << c.text.toStdString();
}

TEST(ErrorLog, FileNameIsTheProgramsWithTheLogExtension) {
    EXPECT_EQ(logFilePathFor(QStringLiteral("/opt/tv/trelvanto")),
              QStringLiteral("/opt/tv/trelvanto.log"));
    EXPECT_EQ(logFilePathFor(QStringLiteral("/opt/tv/Trelvanto.exe")),
              QStringLiteral("/opt/tv/Trelvanto.log"));
}

// The capture with a host that records what happened.
class RecordingHost final : public ErrorCaptureHost {
public:
    void closeWaitWindow() override { ++waitClosed; }
    ActiveWindow activeWindow() override {
        return {QStringLiteral("frmListeMain"), QStringLiteral("TfrmListeMain")};
    }
    void reconnect() override { ++reconnects; }
    void showErrorWindow(const ErrorWindowFields& fields) override { shown.append(fields); }

    int waitClosed = 0;
    int reconnects = 0;
    QList<ErrorWindowFields> shown;
};

class ErrorCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        properties.Company = QStringLiteral("Kolvex B2B");
        user.TicarisetPassword = QStringLiteral("ErpGizli9");
        logPath = dir.filePath(QStringLiteral("trelvanto.log"));
    }
    ErrorCapture capture() {
        return ErrorCapture(ErrorLog(logPath), clock, host, properties, user,
                            QStringLiteral("1.0.0.1"));
    }

    QTemporaryDir dir;
    shell::LocalSettings ini{dir.filePath(QStringLiteral("Ayarlar.ini"))};
    shell::TProperties properties{ini};
    shell::TProgramUser user;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    RecordingHost host;
    QString logPath;
};

TEST_F(ErrorCaptureTest, LostConnectionReconnectsAndNeitherLogsNorShows) {
    ErrorCapture c = capture();
    c.capture(std::runtime_error("[DBNETLIB][ConnectionRead (recv()).]General network error."));
    c.capture(db::DbError(QStringLiteral("server closed the connection"), {}, true));
    EXPECT_EQ(host.reconnects, 2);
    EXPECT_TRUE(host.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(logPath));
}

TEST_F(ErrorCaptureTest, TwoErrorsGiveTwoLinesInOrderAndTheFileIsNeverTruncated) {
    {
        QFile earlier(logPath);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("önceki satır\n");
    }
    ErrorCapture c = capture();
    c.capture(std::runtime_error("birinci"));
    c.capture(db::DbError(QStringLiteral("ikinci\nsatır"), QStringLiteral("server text")));
    const QStringList lines = readLines(logPath);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("önceki satır"));
    const QString time = logTime(clock.now());
    EXPECT_EQ(lines[1], time + QStringLiteral(" : frmListeMain :  : std::runtime_error : birinci"));
    EXPECT_EQ(lines[2],
              time + QStringLiteral(" : frmListeMain :  : trelvanto::db::DbError : ikinci satır"));
    ASSERT_EQ(host.shown.size(), 2);
    EXPECT_EQ(host.waitClosed, 2);
}

TEST_F(ErrorCaptureTest, TheWindowGetsItsFiveFieldsWithSecretsMasked) {
    ErrorCapture c = capture();
    c.capture(std::runtime_error("ERP login ErpGizli9 failed; password=xyz"));
    ASSERT_EQ(host.shown.size(), 1);
    const ErrorWindowFields& f = host.shown.first();
    EXPECT_EQ(f.fSenderClassName, QStringLiteral("TfrmListeMain"));
    EXPECT_EQ(f.fClassName, QStringLiteral("std::runtime_error"));
    EXPECT_EQ(f.fCaption, QStringLiteral("Kolvex B2B"));
    EXPECT_EQ(f.fVersion, QStringLiteral("1.0.0.1"));
    EXPECT_EQ(f.fHata, QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n"
                                      "ERP login *** failed; password=***"));
    const QString logged = readLines(logPath).value(0);
    EXPECT_FALSE(logged.contains(QStringLiteral("ErpGizli9")));
    EXPECT_FALSE(logged.contains(QStringLiteral("xyz")));
}

// --- mail ---

TEST(Mail, Latin5KeepsTheTurkishLettersAndReferencesTheRest) {
    EXPECT_EQ(toLatin5(QStringLiteral("ĞİŞğış üÇ")), QByteArray("\xD0\xDD\xDE\xF0\xFD\xFE \xFC\xC7"));
    EXPECT_EQ(toLatin5(QStringLiteral("€"), true), QByteArray("&#8364;"));
    EXPECT_EQ(toLatin5(QStringLiteral("€")), QByteArray("?"));
}

TEST(Mail, TlsIsWaivedOnlyForLoopbackServers) {
    EXPECT_TRUE(isLoopbackHost(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(isLoopbackHost(QStringLiteral("localhost")));
    EXPECT_TRUE(isLoopbackHost(QStringLiteral("::1")));
    EXPECT_FALSE(isLoopbackHost(QStringLiteral("mail.example.com")));
    EXPECT_FALSE(isLoopbackHost(QStringLiteral("10.0.0.5")));
}

QString decodeBody(const QByteArray& data) {
    const qsizetype split = data.indexOf("\r\n\r\n");
    const QByteArray body = QByteArray::fromBase64(data.mid(split + 4));
    QString text;
    for (const char c : body) {
        const auto b = static_cast<unsigned char>(c);
        switch (b) {
        case 0xD0: text += QChar(0x011E); break;
        case 0xDD: text += QChar(0x0130); break;
        case 0xDE: text += QChar(0x015E); break;
        case 0xF0: text += QChar(0x011F); break;
        case 0xFD: text += QChar(0x0131); break;
        case 0xFE: text += QChar(0x015F); break;
        default: text += QChar(b);
        }
    }
    return text;
}

TEST(Mail, TheReportReachesTheMailboxInLatin5WithTheAccount) {
    SmtpServer server;
    ASSERT_TRUE(server.start());
    ReportValues values;
    values.programTitle = QStringLiteral("Kolvex");
    values.hata = QStringLiteral("Bağlantı <kesildi> ğüşıöç");
    TMailSend mail(QStringLiteral("127.0.0.1"), QStringLiteral("Kolvex - Dusemar"),
                   QStringLiteral("pa55"), QStringLiteral("hata@kolvex.example"), server.port());
    ASSERT_TRUE(mail.SendMesaj(QStringLiteral("destek@maker.example"), QStringLiteral("Hata Kaydı"),
                               reportLines(values)))
        << mail.lastError().toStdString();
    const QList<SmtpServer::Mail> mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    const SmtpServer::Mail& m = mails.first();
    EXPECT_EQ(m.authUser, QByteArray("hata@kolvex.example"));
    EXPECT_EQ(m.authPassword, QByteArray("pa55"));
    EXPECT_EQ(m.from, QByteArray("<hata@kolvex.example>"));
    EXPECT_EQ(m.recipients, QList<QByteArray>{QByteArray("<destek@maker.example>")});
    const QByteArray subject =
        QByteArray("Subject: =?iso-8859-9?B?") + toLatin5(QStringLiteral("Hata Kaydı")).toBase64();
    EXPECT_TRUE(m.data.contains(subject));
    EXPECT_TRUE(m.data.contains("Content-Type: text/html; charset=iso-8859-9"));
    EXPECT_TRUE(m.data.contains("From: =?iso-8859-9?B?"));
    const QString body = decodeBody(m.data);
    EXPECT_TRUE(body.startsWith(QStringLiteral("<html>\r\n<Title>Hata Bildirim Raporu</Title>")));
    EXPECT_TRUE(body.contains(QStringLiteral("Bağlantı &lt;kesildi&gt; ğüşıöç")));
}

TEST(Mail, AFailedSendIsReportedAsFalse) {
    SmtpServer server;
    ASSERT_TRUE(server.start());
    server.refuseAuth = true;
    TMailSend refused(QStringLiteral("127.0.0.1"), QStringLiteral("x"), QStringLiteral("bad"),
                      QStringLiteral("hata@kolvex.example"), server.port());
    EXPECT_FALSE(refused.SendMesaj(QStringLiteral("destek@maker.example"), QStringLiteral("s"),
                                   {QStringLiteral("<html>")}));
    EXPECT_FALSE(refused.lastError().isEmpty());
    EXPECT_FALSE(refused.lastError().contains(QStringLiteral("bad")));
    server.stop();
    TMailSend nobody(QStringLiteral("127.0.0.1"), QStringLiteral("x"), QString(), QString(),
                     server.port());
    EXPECT_FALSE(nobody.SendMesaj(QStringLiteral("destek@maker.example"), QStringLiteral("s"),
                                  {QStringLiteral("<html>")}));
}

TEST(Mail, SettingsComeFromTheInstallationWithThePasswordDecoded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ayarlar.ini"));
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Mail/Host"), QStringLiteral("mail.kolvex.example"));
        ini.setValue(QStringLiteral("Mail/User"), QStringLiteral("hata@kolvex.example"));
        ini.setValue(QStringLiteral("Mail/Pass"), encodeSiteText(QStringLiteral("Şifre1")));
        ini.setValue(QStringLiteral("Mail/To"), QStringLiteral("destek@maker.example"));
    }
    shell::LocalSettings settings(path);
    shell::TProperties properties(settings);
    properties.Company = QStringLiteral("Kolvex");
    const MailSettings mail = mailSettings(properties);
    EXPECT_EQ(mail.host, QStringLiteral("mail.kolvex.example"));
    EXPECT_EQ(mail.port, 587);
    EXPECT_EQ(mail.password, QStringLiteral("Şifre1"));
    EXPECT_EQ(mail.to, QStringLiteral("destek@maker.example"));
    EXPECT_EQ(mail.displayName, QStringLiteral("Kolvex - Dusemar"));
}

} // namespace
} // namespace trelvanto::content_test
