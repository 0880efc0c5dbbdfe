// The main window's life: the start-up through FormShow, the close questions and the orderly
// shutdown with the persisted control state, the activity clock, the dimmer behind modal
// dialogs, and Qt's own texts in Turkish.
#include "orders/ui/ApprovalPage.h"
#include "signin_ui/WindowPages.h"

#include "MainWindowFixture.h"
#include <QCheckBox>

#include "common/ui/Dimmer.h"
#include "shell/SecretStore.h"
#include "ui/ModalDriver.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

using namespace trelvanto;
using namespace trelvanto::shell;
using namespace trelvanto::mainwindow_test;

namespace {

// A page holding unsent work on `page`, or failing to tell.
class UnsentWorkPage final : public WindowPage {
public:
    // The page keeps references, not copies, so the test can change the reported page and the
    // failure flag after the window is built, and the next close sees the new values.
    UnsentWorkPage(const QString& page, const bool& unreadable)
        : page_(page), unreadable_(unreadable) {}
    void install() override {}
    // The throw makes the unsent-work query fail; the basket test below shows that a failing query
    // does not hold the program.
    QString unsentWorkPage() override {
        if (unreadable_)
            throw std::runtime_error("bağlantı yok");
        return page_;
    }

private:
    const QString& page_;
    const bool& unreadable_;
};

// Adds a start-up sign-in that needs no dialog, with an in-memory secret store for it.
class MainWindowLifeTest : public MainWindowTest {
protected:
    // The start-up signs in the test customer (or nobody) without a dialog.
    void signInCustomer(bool succeed) {
        addCustomer({});
        // The hook runs during FormShow in place of the sign-in dialog; returning early leaves the
        // session without a sign-in, which makes FormShow end with NoSignIn.
        window->startupHooks().signIn = [this, succeed] {
            if (!succeed)
                return;
            InstallationValues installation;
            installation.girisModu = kCustomerSignIn;
            installation.terminalNo = 2;
            // The sign-in data gets terminal 2 as well, matching installation.terminalNo.
            data->signIn().setInstallationTerminal(2);
            SignInForm form(data->signIn(), *properties, user, session, secrets, installation);
            form.attempt(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), false);
        };
    }

    // Kept as a member, so it lives as long as the hook that captures this.
    MemorySecretStore secrets;
};

TEST_P(MainWindowLifeTest, AStartUpThatEndsTheSessionClosesWithoutAQuestion) {
    signInCustomer(false);
    QSignalSpy closed(window.get(), &TfrmListeMain::programClosed);
    window->show();

    // The failed sign-in closes the window itself: no close question is asked, programClosed fires
    // once and the window is hidden.
    EXPECT_EQ(window->FormShow(), StartupEnd::NoSignIn);

    EXPECT_TRUE(interaction.questions.isEmpty());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_P(MainWindowLifeTest, ACompletedStartUpPreparesTheWindowAndClosingAsksFirst) {
    signInCustomer(true);
    db->exec(QStringLiteral("UPDATE TB_CARISABIT SET CARI_DURUMU = 'A'"));
    QSignalSpy closed(window.get(), &TfrmListeMain::programClosed);
    window->show();

    ASSERT_EQ(window->FormShow(), StartupEnd::Completed);

    EXPECT_TRUE(session.GirisYapildi);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kolvex B2B"));
    EXPECT_EQ(window->bars().panel(0)->text(), QStringLiteral("Cari Kodu : 120.01.005"));
    EXPECT_EQ(window->bars().panel(2)->text(), QStringLiteral("Terminal No: 2"));
    ASSERT_TRUE(window->rights().has_value());
    // The follow-list check, the version check and both announcement channels run.
    for (const char* name :
         {"tmrTakipListesi", "TimerVersiyonKontrol", "tmrReklam", "tmrReklam2"})
        EXPECT_TRUE(child<QTimer>(name)->isActive()) << name;
    EXPECT_FALSE(data->tmrKontrol().isActive()) << "the site is at the maker's hosted server";

    // The scripted interaction answers questions from this queue in order; a "no" keeps the
    // program running, so close returns false and programClosed does not fire.
    interaction.answers.enqueue(false);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(interaction.questions,
              QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")});
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(window->isVisible());

    // A "yes" lets the close through, which emits programClosed and closes the site connection.
    interaction.answers.enqueue(true);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(data->dbSirket) << "the site connection is closed";
}

TEST_P(MainWindowLifeTest, TheStartUpSignsInThroughTheSignInDialog) {
    addCustomer({});
    db->exec(QStringLiteral("UPDATE TB_CARISABIT SET CARI_DURUMU = 'A'"));
    InstallationValues installation;
    installation.girisModu = kCustomerSignIn;
    installation.terminalNo = 2;
    window->useSignIn(installation, secrets);
    window->show();

    // The driver handles the modal sign-in dialog FormShow opens: it fills the code and password
    // and presses btnEvet; ran() below confirms the dialog appeared.
    trelvanto::testing::ModalDriver driver([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmGirisEkrani"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))
            ->setText(QStringLiteral("120.01.005"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))
            ->setText(QStringLiteral("gizli2"));
        trelvanto::testing::clickButton(dialog, "btnEvet");
    });
    EXPECT_EQ(window->FormShow(), StartupEnd::Completed);

    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(session.GirisYapildi);
    EXPECT_EQ(user.CariKodu, QStringLiteral("120.01.005"));
    EXPECT_EQ(user.TerninalNo, 2);
    EXPECT_EQ(window->bars().panel(1)->text(),
              QStringLiteral("Müşteri Ünvanı : Ünlü Oto Yedek Parça"));
    EXPECT_TRUE(interaction.messages.isEmpty());
}

TEST_P(MainWindowLifeTest, AnUnsentBasketKeepsTheProgramAndOpensTheBasketPage) {
    QStringList events;
    QString unsent = QStringLiteral("tabSepet");
    bool unreadable = false;
    // The hook installs a page that reports tabSepet as holding unsent work, read through
    // references to unsent and unreadable.
    addPages = [&](shell::PageRegistry& registry, shell::WindowContext&) {
        registry.add<UnsentWorkPage>(unsent, unreadable);
    };
    createWindow();
    session.GirisYapildi = true;
    properties->IsSepetSorgu = true;
    QSignalSpy closed(window.get(), &TfrmListeMain::programClosed);
    window->show();

    // Answering "no" to the basket question keeps the program and brings the basket page to the
    // front with btnSepet pressed.
    interaction.answers.enqueue(false);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(interaction.questions,
              QStringList{QStringLiteral(
                  "Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.")});
    EXPECT_EQ(window->pages().currentPageName(), QStringLiteral("tabSepet"));
    EXPECT_TRUE(child<QToolButton>("btnSepet")->isChecked());
    EXPECT_EQ(closed.count(), 0);

    // A basket that cannot be read does not hold the program: the plain question follows.
    unreadable = true;
    interaction.questions.clear();
    interaction.answers.enqueue(true);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(interaction.questions,
              QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")});
    EXPECT_EQ(closed.count(), 1);
}

TEST_P(MainWindowLifeTest, TheControlStateComesBackAtTheNextStart) {
    {
        // The settings object is destroyed at the end of the block, writing the value to the file
        // before createWindow reads it.
        QSettings earlier(statePath, QSettings::IniFormat);
        earlier.setValue(QStringLiteral("PropertiesStore/chkMesaj"), false);
    }
    createWindow();
    // Keys missing from the file keep their design values, so chkKilit and chkSes start checked
    // while chkMesaj comes from the file.
    EXPECT_TRUE(window->controlState().chkKilit) << "checked at design time";
    EXPECT_FALSE(window->controlState().chkMesaj);
    EXPECT_TRUE(window->controlState().chkSes);

    // The approval page's boxes show the kept state and are kept from.
    orders::ui::ApprovalPage* approval = window_test::approvalPageOf(*window);
    ASSERT_NE(approval, nullptr);
    EXPECT_EQ(approval->lockedBox()->objectName(), QStringLiteral("chkKilit"));
    EXPECT_TRUE(approval->lockedBox()->isChecked());
    EXPECT_FALSE(approval->messageBox()->isChecked());
    EXPECT_TRUE(approval->soundBox()->isChecked());
    // Changing the approval page's boxes changes the kept state, which close writes out.
    approval->lockedBox()->setChecked(false);
    approval->messageBox()->setChecked(true);
    approval->soundBox()->setChecked(false);

    window->controlState().columnWidths.insert(QStringLiteral("STOK_KODU"), 140);
    window->controlState().columnWidths.insert(QStringLiteral("STOK_ADI"), 320);
    // Without a signed-in session the close asks nothing and succeeds.
    ASSERT_TRUE(window->close()) << "no session: no question";

    // The second window reads the file written at close; the comparison covers the three boxes and
    // the width map as a whole.
    createWindow();
    ControlState expected;
    expected.chkKilit = false;
    expected.chkMesaj = true;
    expected.chkSes = false;
    expected.columnWidths = {{QStringLiteral("STOK_KODU"), 140}, {QStringLiteral("STOK_ADI"), 320}};
    EXPECT_EQ(window->controlState(), expected);
    // The approval page is looked up again, since the earlier pointer belonged to the closed
    // window.
    approval = window_test::approvalPageOf(*window);
    EXPECT_FALSE(approval->lockedBox()->isChecked());
    EXPECT_TRUE(approval->messageBox()->isChecked());
    EXPECT_FALSE(approval->soundBox()->isChecked());
}

// The first start opens the window maximised; later starts bring back the size it was closed
// with.
TEST_P(MainWindowLifeTest, TheWindowOpensMaximisedFirstAndThenAsItWasLeft) {
    // With no geometry kept yet the window opens maximised.
    window->showWithKeptGeometry();
    EXPECT_TRUE(window->isMaximized());
    // Leaving the maximised state first makes the geometry set next the one kept at close.
    window->showNormal();
    window->setGeometry(40, 50, 900, 640);
    ASSERT_TRUE(window->close()) << "no session: no question";

    createWindow();
    window->showWithKeptGeometry();
    EXPECT_FALSE(window->isMaximized());
    // Only the size is checked; the position is left free.
    EXPECT_EQ(window->size(), QSize(900, 640));
}

TEST_P(MainWindowLifeTest, TheActivityClockRunsWhileTheProgramIsInFront) {
    // Activation sets UygulamaAktif and starts the one-second tmrAktif; deactivation clears the
    // flag and stops the timer.
    window->ActivePrg();
    EXPECT_TRUE(session.UygulamaAktif);
    EXPECT_TRUE(child<QTimer>("tmrAktif")->isActive());
    window->DeactivePrg();
    EXPECT_FALSE(session.UygulamaAktif);
    EXPECT_FALSE(child<QTimer>("tmrAktif")->isActive());
}

TEST_P(MainWindowLifeTest, ModalDialogsAreDimmedWhenTheSiteAsksForIt) {
    // A platform that draws translucent windows: the dimmer shows.
    ui::TFormArkaplan dimmer(window.get(), [] { return true; });
    window->attach(*data, nullptr, &dimmer);
    window->show();

    QDialog before(window.get());
    before.setModal(true);
    before.show();
    // Without installModalHooks a modal dialog does not dim the window, whatever the settings.
    EXPECT_EQ(dimmer.dimDepth(), 0) << "not before the start-up installs the hooks";
    before.hide();

    properties->EkrarKarartma = true;
    window->installModalHooks();
    {
        QDialog first(window.get());
        first.setModal(true);
        first.show();
        // The depth counts shown modal dialogs: the nested one raises it to 2, and deleting it
        // while shown lowers it back to 1, so destruction counts as closing.
        EXPECT_EQ(dimmer.dimDepth(), 1);
        EXPECT_TRUE(dimmer.isVisible());

        auto* nested = new QDialog(&first);
        nested->setModal(true);
        nested->show();
        EXPECT_EQ(dimmer.dimDepth(), 2);
        delete nested; // gone while shown
        EXPECT_EQ(dimmer.dimDepth(), 1);

        // A dialog that is not modal leaves the depth unchanged.
        QDialog plain(window.get()); // not modal
        plain.show();
        EXPECT_EQ(dimmer.dimDepth(), 1);
        plain.hide();

        first.hide();
        // Hiding the last modal dialog brings the depth to 0 and hides the dimmer.
        EXPECT_EQ(dimmer.dimDepth(), 0);
        EXPECT_FALSE(dimmer.isVisible());
    }

    // With the hooks still installed, turning EkrarKarartma off stops the dimming, so the setting
    // is read each time a modal dialog shows.
    properties->EkrarKarartma = false;
    QDialog undimmed(window.get());
    undimmed.setModal(true);
    undimmed.show();
    EXPECT_EQ(dimmer.dimDepth(), 0);
    undimmed.hide();
}

TEST_P(MainWindowLifeTest, QtsOwnTextsAreTurkish) {
    // No message was raised while the window was set up.
    EXPECT_TRUE(interaction.messages.isEmpty()) << interaction.lastMessage().toStdString();
    // Qt's own translation is loaded: "Cancel" in the QPlatformTheme context comes out in Turkish.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
}

// The suite runs against SQLite only.
INSTANTIATE_TEST_SUITE_P(SQLite, MainWindowLifeTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());

} // namespace
