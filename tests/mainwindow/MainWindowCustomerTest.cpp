// The customer commands inside the main window: the representative's customer choice at start-up
// and from "Cari Rehber", the bars following every change, a lost connection ending the session,
// the quick-customer panel of the basket page, and the password change from the toolbar and as
// the mandatory first step of a session opened with the initial password.
#include "MainWindowFixture.h"
#include "basket/ui/BasketPage.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "signin_ui/WindowPages.h"

#include "common/PasswordDigest.h"
#include "customer/ui/QuickCustomerPanel.h"
#include "db/DbError.h"
#include "grid/ui/CardView.h"
#include "grid/ui/RecordSetModel.h"
#include "shell/PresenceWatchdog.h"
#include "shell/SecretStore.h"
#include "ui/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace trelvanto;
using namespace trelvanto::shell;
using namespace trelvanto::mainwindow_test;
using trelvanto::testing::clickButton;
using trelvanto::testing::ModalDriver;
using Message = ScriptedInteraction::Message;

namespace {

const QString kUnlu = QStringLiteral("120.01.005"); // P07, account state "B"
const QString kAkin = QStringLiteral("120.01.009"); // P07
const QString kDogu = QStringLiteral("130.02.001"); // P03, not the representative's

class MainWindowCustomerTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // A data module whose site can go away, so that reconnecting can fail.
        window.reset();
        SignIn::Ports p = ports();
        p.openSite = [this, open = p.openSite](const db::ConnectionSettings& settings) {
            if (siteDown)
                throw db::DbError(QStringLiteral("bağlantı yok"), {}, true);
            return open(settings);
        };
        data = std::make_unique<TDataListeModul>(*properties, user, p);
        addPages = [this](PageRegistry& registry, WindowContext& context) {
            registry.add<window_test::RecordingPage>(context, QStringLiteral("tabStok"), steps);
        };
        createWindow();

        addRepresentative({});
        addCustomer({});
        db->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, "
                                "CARI_DURUMU) VALUES (:A, 'Akın Oto', 'P07', 'A'), "
                                "(:D, 'Doğu Oto', 'P03', 'A')"),
                 {{QStringLiteral("A"), kAkin}, {QStringLiteral("D"), kDogu}});
    }

    // The start-up signs in through the sign-in dialog's logic on an installation of `mode`.
    void signInAs(const QString& code, const QString& password, int mode) {
        window->startupHooks().signIn = [this, code, password, mode] {
            InstallationValues installation;
            installation.girisModu = mode;
            installation.terminalNo = 2;
            data->signIn().setInstallationTerminal(2);
            SignInForm form(data->signIn(), *properties, user, session, secrets, installation);
            form.attempt(code, password, false);
        };
    }
    void signInRepresentative() {
        signInAs(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), kRepresentativeSignIn);
    }

    QString barCode() const { return window->bars().panel(0)->text(); }
    QAction* action(const char* name) const {
        return window->toolbar().action(QString::fromLatin1(name));
    }

    // In the lookup: "Bul" lists the representative's customers, then the one typed is chosen.
    static std::function<void(QDialog&)> chooseInLookup(const QString& code) {
        return [code](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cari Rehber"));
            auto* list = dialog.findChild<QTableView*>(QStringLiteral("grdRehberTableView"));
            clickButton(dialog, "btnBul");
            EXPECT_EQ(list->model()->rowCount(), 2) << "only the representative's customers";
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("cari_kod")), code);
            clickButton(dialog, "btnBul");
            EXPECT_EQ(list->model()->rowCount(), 1);
            clickButton(dialog, "btnEvet");
        };
    }

    bool siteDown = false;
    MemorySecretStore secrets;
    QStringList steps; // what the window asked of a recording page
};

TEST_P(MainWindowCustomerTest, ARepresentativeChoosesCustomersThroughTheLookupAndTheBarsFollow) {
    signInRepresentative();
    window->show();
    {
        ModalDriver driver(chooseInLookup(kUnlu));
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed);
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(user.CariKodu, kUnlu);
    EXPECT_EQ(barCode(), QStringLiteral("Cari Kodu : ") + kUnlu);
    EXPECT_EQ(window->bars().panel(1)->text(),
              QStringLiteral("Müşteri Ünvanı : Ünlü Oto Yedek Parça"));
    ASSERT_TRUE(action("ackCariSecim")->isEnabled());

    // "Cari Rehber": the search page is cleared, the connection checked, the customer chosen,
    // then the start-up's warnings run on the pages again.
    QLineEdit* quickSearch = window_test::searchPageOf(*window)->panel()->quickSearch();
    quickSearch->setText(QStringLiteral("fren"));
    steps.clear();
    const int opensBefore = opened;
    interaction.messages.clear();
    {
        ModalDriver driver(chooseInLookup(kAkin));
        action("ackCariSecim")->trigger();
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(user.CariKodu, kAkin);
    EXPECT_EQ(barCode(), QStringLiteral("Cari Kodu : ") + kAkin);
    EXPECT_TRUE(quickSearch->text().isEmpty());
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("dueDateWarning"), QStringLiteral("chequeWarning")}));
    EXPECT_EQ(opened, opensBefore + 1) << "the connection is opened again first";
    EXPECT_TRUE(interaction.messages.isEmpty());

    // "Müşteri Bilgileri" shows the customer acted for.
    {
        ModalDriver driver([](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmMusteriBilgi"));
            clickButton(dialog, "btnTamam");
        });
        action("actMusteriBilgileri")->trigger();
        EXPECT_TRUE(driver.ran());
    }

    // A lost connection ends the session before any lookup, without the close question.
    QSignalSpy closed(window.get(), &TfrmListeMain::programClosed);
    siteDown = true;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a dialog opened: " << dialog->objectName().toStdString();
            dialog->reject();
        }
    });
    guard.start(3000);
    action("ackCariSecim")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(session.GirisYapildi);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(interaction.questions.isEmpty());
    EXPECT_EQ(interaction.lastMessage(), connectionLostMessage());
    EXPECT_EQ(user.CariKodu, kAkin);
}

// The quick-customer panel sits on the left of the basket page for representatives when the site
// turns it on, loads when the basket page comes into view, and a double-clicked card becomes the
// customer acted for.
TEST_P(MainWindowCustomerTest, TheQuickCustomerPanelOfTheBasketPageChangesTheCustomer) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "SEPET_HIZLICARI on" : "SEPET_HIZLICARI off");
        createWindow();
        user.PlasiyerCariKisit.clear(); // each sign-in adds the representative's line
        setting(QStringLiteral("SEPET_HIZLICARI"), on ? 1 : 0);
        signInRepresentative();
        QStringList lookups;
        window->startupHooks().chooseCustomer = [&](const QStringList& restrictions) {
            lookups << restrictions;
            return kUnlu;
        };
        window->show();
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed);
        EXPECT_EQ(lookups, QStringList{QStringLiteral("AND PLASIYER_KODU='P07'")});

        customer::ui::QuickCustomerPanel* panel = window_test::quickPanelOf(*window);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->parentWidget(), window_test::basketPageOf(*window)->parentWidget())
            << "beside the basket";
        EXPECT_EQ(panel->isHidden(), !on);
        grid::ui::CardView& cards = *panel->cards();
        EXPECT_EQ(cards.rowCount(), 0) << "nothing loads before the basket page is shown";

        QTest::mouseClick(window->toolbar().button(QStringLiteral("btnSepet")), Qt::LeftButton);
        ASSERT_EQ(window->pages().currentPageName(), QStringLiteral("tabSepet"));
        if (!on) {
            EXPECT_FALSE(panel->isVisible());
            EXPECT_EQ(cards.rowCount(), 0);
            continue;
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(panel->isVisible());
        ASSERT_EQ(cards.rowCount(), 2) << "the representative's customers";
        int akin = -1;
        for (int row = 0; row < cards.rowCount(); ++row) {
            if (cards.recordModel()->recordSet().row(row).text(QStringLiteral("CARI_KOD")) == kAkin)
                akin = row;
        }
        ASSERT_GE(akin, 0);
        QApplication::processEvents();
        const QRect card = cards.visualRect(cards.model()->index(akin, 0));
        ASSERT_TRUE(card.isValid());
        QTest::mouseClick(cards.viewport(), Qt::LeftButton, {}, card.center());
        QTest::mouseDClick(cards.viewport(), Qt::LeftButton, {}, card.center());
        EXPECT_EQ(user.CariKodu, kAkin);
        EXPECT_EQ(barCode(), QStringLiteral("Cari Kodu : ") + kAkin);
    }
}

// Signing in with the initial password opens the password change before anything else, and it
// cannot be left without a change; afterwards "Şifre değiştir" opens the same dialog, optional.
TEST_P(MainWindowCustomerTest, TheInitialPasswordMustBeChangedAndTheToolbarOpensTheDialog) {
    db->exec(
        QStringLiteral("UPDATE TB_CARISABIT SET sifre2 = :S, CARI_DURUMU = 'A' WHERE "
                       "CARI_KOD = :K"),
        {{QStringLiteral("S"), passwordDigest(initialPassword())}, {QStringLiteral("K"), kUnlu}});
    setting(QStringLiteral("SEPET_HIZLICARI"), 1);
    signInAs(kUnlu, initialPassword(), kCustomerSignIn);
    const auto fill = [](QDialog& dialog, const QString& oldPassword, const QString& newPassword) {
        dialog.findChild<QLineEdit*>(QStringLiteral("edtOldPassword"))->setText(oldPassword);
        dialog.findChild<QLineEdit*>(QStringLiteral("edtNewPassword"))->setText(newPassword);
        dialog.findChild<QLineEdit*>(QStringLiteral("edtConfirmPassword"))->setText(newPassword);
    };
    window->show();
    {
        ModalDriver driver([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmUserPasswordChange"));
            clickButton(dialog, "btnIptal");
            EXPECT_TRUE(dialog.isVisible());
            dialog.close();
            EXPECT_TRUE(dialog.isVisible());
            fill(dialog, initialPassword(), QStringLiteral("yeni1"));
            clickButton(dialog, "btnTamam");
        });
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed);
        EXPECT_TRUE(driver.ran());
    }
    const Message mandatory{MessageKind::Caution,
                            QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...")};
    EXPECT_EQ(interaction.messages,
              (QList<Message>{
                  mandatory,
                  mandatory,
                  {MessageKind::Positive, QStringLiteral("Şifreniz başarıyla değiştirildi....")}}));
    const auto stored = [this] {
        return db
            ->scalar(QStringLiteral("SELECT sifre2 FROM TB_CARISABIT WHERE CARI_KOD = :K"),
                     {{QStringLiteral("K"), kUnlu}})
            .toString();
    };
    const QString changed = stored();
    EXPECT_FALSE(isLegacyDigest(changed));
    EXPECT_TRUE(passwordMatches(changed, QStringLiteral("yeni1")));
    EXPECT_FALSE(session.SifreDegismeli);
    EXPECT_TRUE(window_test::quickPanelOf(*window)->isHidden()) << "customers have no quick panel";

    interaction.messages.clear();
    {
        ModalDriver driver([](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmUserPasswordChange"));
            clickButton(dialog, "btnIptal");
            EXPECT_FALSE(dialog.isVisible());
        });
        action("actSifreDegistir")->trigger();
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_TRUE(interaction.messages.isEmpty());
    EXPECT_EQ(stored(), changed);
}

INSTANTIATE_TEST_SUITE_P(SQLite, MainWindowCustomerTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());

} // namespace
