// The sign-in dialog, offscreen, against a real SQLite site in a temporary folder: typing the
// code and password and clicking "Giriş" opens the session; the dialog's other controls.
#include "signin/SignInFixture.h"

#include "common/ui/WaitWindow.h"
#include "shell/ConnectionFactory.h"
#include "shell/SecretStore.h"
#include "shell/ui/SignInDialog.h"
#include "site/SiteConnection.h"
#include "support/ScriptedInteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::signin_test;

namespace {

// Each test gets a fresh temporary folder with a migrated SQLite site holding one default customer
// and one default representative, plus an Ayarlar.ini naming that database. open() then builds the
// form and dialog for one sign-in mode.
class SignInDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every file below lives in this folder, so without it the test stops here.
        ASSERT_TRUE(folder.isValid());
        db::ConnectionSettings file;
        file.sqliteFile = folder.filePath(QStringLiteral("site.db"));
        {
            // The block ends this maintenance connection before any test opens the dialog.
            auto site = site::openSiteForMaintenance(file);
            site::migrate(*site);
            // The first test expects this default customer to sign in as 120.01.005 with the name
            // "Ünlü Oto Yedek Parça".
            insertCustomer(*site, {});
            insertRepresentative(*site, {});
        }
        local =
            std::make_unique<shell::LocalSettings>(folder.filePath(QStringLiteral("Ayarlar.ini")));
        local->setDatabase(QStringLiteral("site.db"));
        // The database name is written to disk before TProperties reads the settings.
        local->sync();
        properties = std::make_unique<shell::TProperties>(*local);
        // dbSirket starts empty; the tests expect it to hold a connection only after a successful
        // sign-in and to stay null after "Vazgeç".
        signIn = std::make_unique<shell::SignIn>(*properties, user, dbSirket);
    }

    // The mode selects customer or representative sign-in. The terminal defaults to 2, which the
    // tests see shown as "Terminal : 2" and stored on close. portKontrol is what the port-check
    // link runs.
    void open(int mode, std::function<void()> portKontrol = {}, int terminal = 2) {
        shell::InstallationValues values;
        values.girisModu = mode;
        values.terminalNo = terminal;
        form =
            std::make_unique<shell::SignInForm>(*signIn, *properties, user, flags, secrets, values);
        dialog = std::make_unique<shell::TfrmGirisEkrani>(*form, *properties, interaction, &wait,
                                                          std::move(portKontrol));
        dialog->show();
        // Activating the window lets focus and the simulated keys reach the dialog's fields
        // offscreen.
        QApplication::setActiveWindow(dialog.get());
    }

    // A missing widget is recorded as a non-fatal failure naming it and comes back null, so a
    // caller that dereferences it must assert first, as the first test does.
    template <class T> T* child(const char* name) {
        T* widget = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTemporaryDir folder;
    std::unique_ptr<shell::LocalSettings> local;
    std::unique_ptr<shell::TProperties> properties;
    std::unique_ptr<db::Database> dbSirket;
    shell::TProgramUser user;
    shell::SessionFlags flags;
    shell::MemorySecretStore secrets;
    std::unique_ptr<shell::SignIn> signIn;
    std::unique_ptr<shell::SignInForm> form;
    ScriptedInteraction interaction;
    ui::TfrmPreloader wait;
    std::unique_ptr<shell::TfrmGirisEkrani> dialog;
};

TEST_F(SignInDialogTest, TypingCodeAndPasswordAndClickingGirisOpensTheSession) {
    open(shell::kCustomerSignIn);
    auto* code = child<QLineEdit>("edtKullaniciKodu");
    auto* password = child<QLineEdit>("edtKullaniciSifre");
    auto* giris = child<QPushButton>("btnEvet");
    ASSERT_TRUE(code && password && giris);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(giris->isDefault());

    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("120.01.005"));
    // Return in the code field moves focus to the password even though btnEvet is the default
    // button, so the dialog stays open and shows no message.
    QTest::keyClick(code, Qt::Key_Return); // Enter moves on instead of signing in
    EXPECT_TRUE(password->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(interaction.messages.isEmpty());

    // The first password is wrong. The dialog stays open with exactly one caution, keeps the code,
    // opens no session and leaves no wait window open (depth 0).
    QTest::keyClicks(password, QStringLiteral("gizli"));
    QTest::mouseClick(giris, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(interaction.messages,
              (QList<ScriptedInteraction::Message>{
                  {MessageKind::Caution, QStringLiteral("Şifreniz yanlış tekrar deneyiniz...")}}));
    EXPECT_EQ(code->text(), QStringLiteral("120.01.005"));
    EXPECT_FALSE(flags.GirisYapildi);
    EXPECT_EQ(wait.waitDepth(), 0);

    password->clear();
    QTest::keyClicks(password, QStringLiteral("gizli2"));
    // Ticking chkSifre asks for the password to be remembered. The list still holds only the
    // earlier caution, so this sign-in adds no message.
    QTest::mouseClick(child<QCheckBox>("chkSifre"), Qt::LeftButton);
    QTest::mouseClick(giris, Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(interaction.messages.size(), 1);
    EXPECT_TRUE(flags.GirisYapildi);
    ASSERT_NE(dbSirket, nullptr);
    // The connection's application name joins the code, the terminal and the version, e.g.
    // "120.01.005" + ".t2.v" + the program version.
    EXPECT_EQ(dbSirket->settings().applicationName,
              QStringLiteral("120.01.005.t2.v") + shell::programVersionText());
    EXPECT_EQ(user.CariKodu, QStringLiteral("120.01.005"));
    EXPECT_EQ(user.Cariisim, QStringLiteral("Ünlü Oto Yedek Parça"));
    EXPECT_EQ(wait.waitDepth(), 0);

    // Closing stored the code, the terminal and the box; the password went to the store only.
    QSettings ini(local->filePath(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Giris/bayi_kodu")).toString(),
              QStringLiteral("120.01.005"));
    EXPECT_EQ(ini.value(QStringLiteral("Giris/Terminal")).toInt(), 2);
    EXPECT_EQ(ini.value(QStringLiteral("Giris/PassChk")).toString(), QStringLiteral("True"));
    // Giris/Pass stays empty; the password is held only in the secret store, under the key derived
    // from the code.
    EXPECT_TRUE(ini.value(QStringLiteral("Giris/Pass")).toString().isEmpty());
    EXPECT_EQ(secrets.secrets.value(shell::rememberedPasswordKey(QStringLiteral("120.01.005"))),
              QStringLiteral("gizli2"));
}

TEST_F(SignInDialogTest, ShowsTheSavedValuesAndTheLinksWork) {
    // Saved values the dialog should fill in: code "ayse", a ticked password box and a ticked
    // local box, with the password kept in the store under ayse's key.
    local->setBayiKodu(QStringLiteral("ayse"));
    local->setPassChk(true);
    local->setLocal(true);
    local->sync();
    secrets.write(shell::rememberedPasswordKey(QStringLiteral("ayse")),
                  QStringLiteral("plasiyer1"));
    int portChecks = 0;
    // Representative mode is what makes chkLocal visible here; customer mode hides it, as a later
    // test shows.
    open(shell::kRepresentativeSignIn, [&] { ++portChecks; });

    EXPECT_EQ(child<QLabel>("lblTerminal")->text(), QStringLiteral("Terminal : 2"));
    EXPECT_EQ(child<QLabel>("lblVersiyon")->text(),
              QStringLiteral("Versiyon: ") + shell::programVersionText());
    EXPECT_EQ(child<QLineEdit>("edtKullaniciKodu")->text(), QStringLiteral("ayse"));
    EXPECT_EQ(child<QLineEdit>("edtKullaniciSifre")->text(), QStringLiteral("plasiyer1"));
    EXPECT_TRUE(child<QCheckBox>("chkSifre")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkLocal")->isVisible());
    EXPECT_TRUE(child<QCheckBox>("chkLocal")->isChecked());
    EXPECT_FALSE(child<QLabel>("ImageLogo")->pixmap().isNull());
    EXPECT_EQ(dialog->size(), QSize(370, 463));

    // The signal is emitted directly instead of clicking the label, and the counter shows
    // portKontrol ran once.
    Q_EMIT child<QLabel>("lnkPortKontrol")->linkActivated(QStringLiteral("lnkPortKontrol"));
    EXPECT_EQ(portChecks, 1);

    // "Vazgeç" ends the session before it began, and still stores the boxes.
    QTest::mouseClick(child<QCheckBox>("chkSifre"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("btnHayir"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(flags.GirisYapildi);
    EXPECT_EQ(dbSirket, nullptr);
    EXPECT_FALSE(local->passChk());
    EXPECT_TRUE(secrets.secrets.isEmpty());
}

TEST_F(SignInDialogTest, CustomerWorkstationsHaveNoLocalBox) {
    open(shell::kCustomerSignIn);
    EXPECT_FALSE(child<QCheckBox>("chkLocal")->isVisible());
    // In customer mode the code field takes the first focus.
    EXPECT_TRUE(child<QLineEdit>("edtKullaniciKodu")->hasFocus());
}

TEST_F(SignInDialogTest, AResultThatEndsTheProgramClosesTheDialogAfterItsMessage) {
    // Terminal 5 has no terminal row, so the attempt ends with a message and then a rejected
    // dialog. Unlike a successful close, it saves no code.
    open(shell::kCustomerSignIn, {}, 5); // this workstation has no terminal row
    child<QLineEdit>("edtKullaniciKodu")->setText(QStringLiteral("120.01.005"));
    child<QLineEdit>("edtKullaniciSifre")->setText(QStringLiteral("gizli2"));
    QTest::mouseClick(child<QPushButton>("btnEvet"), Qt::LeftButton);
    EXPECT_EQ(interaction.lastMessage(), QStringLiteral("Terminal Ayarları bulunamadı..."));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(flags.GirisYapildi);
    EXPECT_TRUE(local->bayiKodu().isEmpty());
}

} // namespace
