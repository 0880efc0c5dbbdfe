// The error window, the error explanation and the version check inside the main window.
#include "content/ContentMessages.h"
#include "content/ErrorLog.h"
#include "content/ui/ErrorReportingWindowPage.h"
#include "content/ui/TfrmGuncelleme.h"
#include "content/ui/TfrmHata.h"
#include "content/ui/TfrmHataAciklama.h"
#include "mainwindow/MainWindowFixture.h"
#include "shell/ConnectionFactory.h"
#include "shell/SecretStore.h"
#include "support/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace trelvanto::content_test {
namespace {

using namespace trelvanto::content;
using namespace trelvanto::content::ui;

// Renders the widget with grab() and writes it as a PNG named after the widget class into a fixed
// directory, creating that directory first. The save result is not checked, so a failed write does
// not fail the test.
void shoot(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/25"));
    widget.grab().save(QStringLiteral("/tmp/shots/25/") + name + QStringLiteral(".png"));
}

class ScriptedPorts final : public ErrorWindowPorts {
public:
    // The lines are appended even when mailWorks is false, so failed attempts count too. The mail
    // test expects two sends: one failure, then one success.
    bool sendReport(const QStringList& lines) override {
        sent.append(lines);
        return mailWorks;
    }
    // While file is left unset, a save click is the cancelled case. The first click in the save
    // test relies on this.
    QString chooseReportFile(QWidget*) override { return file; }

    bool mailWorks = false;
    QString file;
    QList<QStringList> sent;
};

// The description passes through errorDescription with HTML tags in it, so the save test can check
// that they come out escaped in the report.
ErrorWindowFields someFields() {
    return ErrorWindowFields{QStringLiteral("TfrmListeMain"), QStringLiteral("trelvanto::db::DbError"),
                             QStringLiteral("Kolvex B2B"), QStringLiteral("1.0.0.1"),
                             errorDescription(QStringLiteral("ap_Liste: <b>sütun yok</b>"))};
}

// First click with no file chosen: the window stays open with result 0. Second click with a path:
// the report is written, the dialog is accepted and closes, and exit is not requested.
TEST(ErrorWindow, SaveCancelledKeepsTheWindowAndDoneClosesIt) {
    QTemporaryDir dir;
    ScriptedInteraction interaction;
    ScriptedPorts ports;
    TfrmHata window(someFields(), {QStringLiteral("Kolvex B2B"), {}, {}},
                    QStringLiteral("05.03.2024 14:07:09"), interaction, ports);
    window.show();
    shoot(window, QStringLiteral("TfrmHata"));
    auto* kaydet = window.findChild<QPushButton*>(QStringLiteral("btnKAYDET"));
    ASSERT_TRUE(kaydet);

    kaydet->click(); // cancelled
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.result(), 0);

    ports.file = dir.filePath(QStringLiteral("rapor.html"));
    kaydet->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    QFile saved(ports.file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    // The customer cell joins code and name with " - ". Both are empty in this window's customer
    // values, so only " - " remains, and the line ends in CRLF.
    EXPECT_TRUE(text.contains(QStringLiteral("<TD Style=\"Color: Navy;\"><b> - <b>\r\n")));
    // The tags in the description are written as entities, so they show as text in the HTML
    // report.
    EXPECT_TRUE(text.contains(QStringLiteral("ap_Liste: &lt;b&gt;sütun yok&lt;/b&gt;")));
    EXPECT_FALSE(window.exitRequested());
}

// The same button first fails and shows a caution while the window stays open. Once mailWorks is
// true it succeeds, shows a positive message and closes the window.
TEST(ErrorWindow, MailFailureKeepsTheWindowAndSuccessClosesIt) {
    ScriptedInteraction interaction;
    ScriptedPorts ports;
    TfrmHata window(someFields(), {QStringLiteral("Kolvex B2B"), QStringLiteral("120.01.001"),
                                   QStringLiteral("Yıldız Oto")},
                    QStringLiteral("05.03.2024 14:07:09"), interaction, ports);
    window.show();
    auto* posta = window.findChild<QPushButton*>(QStringLiteral("btnPOSTA"));
    posta->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(interaction.messages.last(),
              (ScriptedInteraction::Message{MessageKind::Caution, QStringLiteral("Hata gönderilemedi")}));
    ports.mailWorks = true;
    posta->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(interaction.messages.last(),
              (ScriptedInteraction::Message{MessageKind::Positive,
                                            QStringLiteral("Hata başarıyla gönderildi")}));
    // Two sends: the failed one and the successful one.
    ASSERT_EQ(ports.sent.size(), 2);
    // With code 120.01.001 and name Yıldız Oto, the cell reads "120.01.001 - Yıldız Oto".
    EXPECT_TRUE(ports.sent.last().contains(
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>120.01.001 - Yıldız Oto<b>")));
}

// Empty customer values and an empty time are enough here. The exit button both sets exitRequested
// and closes the window.
TEST(ErrorWindow, ExitAsksTheProgramToEnd) {
    ScriptedInteraction interaction;
    ScriptedPorts ports;
    TfrmHata window(someFields(), {}, QString(), interaction, ports);
    window.show();
    window.findChild<QPushButton*>(QStringLiteral("btnExit"))->click();
    EXPECT_TRUE(window.exitRequested());
    EXPECT_FALSE(window.isVisible());
}

// The text is shown in a read-only memo under a fixed title, and the retry button accepts the
// dialog.
TEST(ErrorExplanation, ShowsTheExplanationReadOnly) {
    TfrmHataAciklama dialog(QStringLiteral("NetOpenX: stok kartı bulunamadı"));
    dialog.show();
    shoot(dialog, QStringLiteral("TfrmHataAciklama"));
    auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memHATAACK"));
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("NetOpenX: stok kartı bulunamadı"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hata Açıklama Ekranı"));
    dialog.findChild<QPushButton*>(QStringLiteral("btnTekrarDene"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// --- inside the main window ---

class ErrorPageTest : public mainwindow_test::MainWindowTest {
protected:
    // Adds a customer and installs a sign-in hook that signs in as customer 120.01.005 at terminal
    // 2 through a real SignInForm. FormShow runs the hook, so the hook must be set first. Start-up
    // must then end Completed.
    void signIn() {
        addCustomer({});
        window->startupHooks().signIn = [this] {
            shell::InstallationValues installation;
            installation.girisModu = shell::kCustomerSignIn;
            installation.terminalNo = 2;
            // The sign-in data's terminal is set to the same 2 that installation.terminalNo
            // carries.
            data->signIn().setInstallationTerminal(2);
            shell::SignInForm form(data->signIn(), *properties, user, session, secrets,
                                   installation);
            form.attempt(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), false);
        };
        ASSERT_EQ(window->FormShow(), shell::StartupEnd::Completed);
    }
    ErrorReportingWindowPage& page() {
        // The error-reporting page the main window holds; EXPECT_TRUE records a failure when it is
        // absent.
        auto* found = window->page<ErrorReportingWindowPage>();
        EXPECT_TRUE(found);
        return *found;
    }
    // Log file size in bytes. Comparing it before and after reportError shows whether a log line
    // was written.
    qint64 logSize() { return QFileInfo(page().log().filePath()).size(); }

    // In-memory store handed to SignInForm.
    shell::MemorySecretStore secrets;
    // Filled by the dialog runners below, so tests can see which dialogs ran and in what order.
    QStringList dialogs; // the object names of the dialogs the page ran
};

TEST_P(ErrorPageTest, LostConnectionWritesNoLogLineAndShowsNoWindow) {
    signIn();
    // The runner records each dialog and rejects it, so no dialog blocks the test.
    page().setDialogRunner([this](QDialog& d) {
        dialogs << d.objectName();
        return int(QDialog::Rejected);
    });
    const qint64 before = logSize();
    // This socket error text is treated as a lost connection: the log size stays the same and no
    // dialog runs.
    window->reportError(std::runtime_error("Socket Error # 10054 Connection reset by peer."));
    EXPECT_EQ(logSize(), before);
    EXPECT_TRUE(dialogs.isEmpty());

    // Any other error grows the log and runs frmHata once.
    window->reportError(std::runtime_error("beklenmeyen durum"));
    EXPECT_GT(logSize(), before);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("frmHata")});
}

TEST_P(ErrorPageTest, TheErrorWindowsExitEndsTheSession) {
    signIn();
    page().setDialogRunner([](QDialog& d) {
        // Acts as the error window's exit button from inside the runner. The expected result is
        // the session ended, the window hidden, and no confirmation question asked.
        if (auto* hata = qobject_cast<TfrmHata*>(&d))
            hata->cikis();
        return int(QDialog::Accepted);
    });
    window->show();
    window->reportError(std::runtime_error("beklenmeyen durum"));
    EXPECT_FALSE(session.GirisYapildi);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(interaction.questions.isEmpty());
}

TEST_P(ErrorPageTest, ThePeriodicCheckReachesARunningClient) {
    signIn();
    window->show();
    page().setDialogRunner([this](QDialog& d) {
        dialogs << d.objectName();
        return int(QDialog::Rejected);
    });
    // The version check runs on this timer every 600000 ms, which is ten minutes.
    QTimer* timer = child<QTimer>("TimerVersiyonKontrol");
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 600000);

    setting(QStringLiteral("VERSIYON"), mainwindow_test::kVersion); // the window's own version
    // Emitting timeout directly runs the check at once instead of waiting ten minutes. Because the
    // site version equals the window's own, the timer stays on and no dialog runs.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(dialogs.isEmpty());

    // The site raises the version: the message, the wizard, then the close question.
    setting(QStringLiteral("VERSIYON"), QStringLiteral("99.0.0.0"));
    // The queued false answers the close question that follows the rejected update wizard.
    interaction.answers.enqueue(false);
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(interaction.messages.last().text, text::newVersionComing());
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("frmGuncelleme")});
    // Exactly one question is asked after the wizard.
    EXPECT_EQ(interaction.questions.size(), 1);
    // Refused: the program goes on with the timer off.
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(timer->isActive());
}

TEST_P(ErrorPageTest, TekrarDeneReturnsAnXOrderToWaiting) {
    signIn();
    // Inserts an order in state 'X' with an error text and reads it back as the row the page
    // receives. The columns use the upper-case names SIPARIS_NO, ONAYLANMIS and HATAACK.
    const int no = db->query(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, onaylanmis, "
                                            "HATAACK) VALUES ('120.01.005', 'X', 'ERP hatası') "
                                            "RETURNING siparis_no"))
                       .row(0)
                       .toInt(QStringLiteral("siparis_no"));
    const db::Row row = db->query(QStringLiteral("SELECT siparis_no AS SIPARIS_NO, onaylanmis AS "
                                                 "ONAYLANMIS, HATAACK FROM tb_siparis"))
                            .row(0);
    // Counts orderRetried emissions.
    QSignalSpy retried(&page(), &ErrorReportingWindowPage::orderRetried);
    // Accepting frmHataAciklama stands for pressing Tekrar Dene. That emits orderRetried once and
    // puts the order back to 'H'.
    page().setDialogRunner([this](QDialog& d) {
        dialogs << d.objectName();
        return int(QDialog::Accepted);
    });
    page().showErrorExplanation(row);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("frmHataAciklama")});
    EXPECT_EQ(retried.count(), 1);
    EXPECT_EQ(db->query(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = :N"),
                        {{QStringLiteral("N"), no}})
                  .row(0)
                  .text(QStringLiteral("onaylanmis")),
              QStringLiteral("H"));
}

TEST_P(ErrorPageTest, AnEmptyVersionSendsTheClientToTheUpdateAtStartUp) {
    // An empty site version is set before start-up, so the check inside FormShow runs on it.
    setting(QStringLiteral("VERSIYON"), QString());
    page().setDialogRunner([this](QDialog& d) {
        dialogs << d.objectName();
        return int(QDialog::Rejected);
    });
    addCustomer({});
    // Same hook as signIn, written out here because signIn requires start-up to end Completed.
    // This test expects VersionMismatch: the update wizard runs, is rejected, and the failure
    // message is shown.
    window->startupHooks().signIn = [this] {
        shell::InstallationValues installation;
        installation.girisModu = shell::kCustomerSignIn;
        installation.terminalNo = 2;
        data->signIn().setInstallationTerminal(2);
        shell::SignInForm form(data->signIn(), *properties, user, session, secrets, installation);
        form.attempt(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), false);
    };
    EXPECT_EQ(window->FormShow(), shell::StartupEnd::VersionMismatch);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("frmGuncelleme")});
    EXPECT_EQ(interaction.lastMessage(), QStringLiteral("Güncelleme başarısız.."));
}

TEST(UpdateWizard, ReportsAnUnreachableServerInTurkish) {
    UpdateRequest request{UpdateSource{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("Kolvex"),
                                       QByteArray(32, 'k')},
                          QDir::tempPath(), QStringLiteral("1.0.0.1"), QStringLiteral("1.0.0.2"),
                          false};
    TfrmGuncelleme wizard(request);
    QSignalSpy finished(&wizard, &TfrmGuncelleme::runFinished);
    wizard.show();
    // wait returns false if runFinished is not emitted within 20000 ms, and the ASSERT then stops
    // the test.
    ASSERT_TRUE(finished.wait(20000));
    shoot(wizard, QStringLiteral("TfrmGuncelleme"));
    ASSERT_TRUE(wizard.outcome().has_value());
    // An unreachable server ends in Failed, with the Turkish status text in lblDurum.
    EXPECT_EQ(wizard.outcome()->kind, UpdateOutcome::Kind::Failed);
    EXPECT_EQ(wizard.findChild<QLabel*>(QStringLiteral("lblDurum"))->text(),
              QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı"));
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Program Güncelleme"));
}

// This suite runs on the SQLite backend only.
INSTANTIATE_TEST_SUITE_P(SQLite, ErrorPageTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());

} // namespace
} // namespace trelvanto::content_test
