// The customer widgets offscreen over a real SQLite site: the quick-customer panel's buttons and
// cards, the on-line page, the customer information dialog and the password-change dialog.
#include "customer/CustomerFixture.h"

#include "customer/CustomerChoice.h"
#include "customer/ui/CustomerCommands.h"
#include "customer/ui/CustomerInfoDialog.h"
#include "customer/ui/OnlineCustomersPage.h"
#include "customer/ui/PasswordChangeDialog.h"
#include "customer/ui/QuickCustomerPanel.h"
#include "grid/ui/CardView.h"
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "shell/PresenceWatchdog.h"
#include "support/ScriptedInteraction.h"
#include "ui/ModalDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::customer;
using namespace trelvanto::customer_test;

namespace {

using Message = ScriptedInteraction::Message;

// Widgets get the second connection dbSirket, while fixture inserts and direct checks use db.
class CustomerWidgetsTest : public CustomerSiteTest {
protected:
    void SetUp() override {
        CustomerSiteTest::SetUp();
        // The second connection is opened with the fixture connection's settings plus the site
        // procedures, and the site functions are registered on it before any widget uses it.
        dbSirket = db::Database::open(db->settings(), site::siteProcedures());
        site::registerSiteFunctions(*dbSirket);
    }

    // Finds a child by objectName; a missing one is recorded as a non-fatal failure naming the
    // widget, and null is returned.
    template <class T> static T* child(QWidget& parent, const char* name) {
        T* widget = parent.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Reads CARI_KOD from each row of the card view's record set in row order, so comparisons
    // check the order as well as which customers are shown.
    static QStringList cardCodes(const grid::ui::CardView& cards) {
        QStringList codes;
        for (int row = 0; row < cards.rowCount(); ++row)
            codes.append(
                cards.recordModel()->recordSet().row(row).text(QStringLiteral("CARI_KOD")));
        return codes;
    }

    // Records every message the widgets show, in order, for the tests to compare.
    ScriptedInteraction interaction;
};

// The panel: hidden until shown, the four filters with their tags, an empty "Ara" doing nothing,
// and a double-clicked card becoming the customer acted for.
TEST_P(CustomerWidgetsTest, QuickCustomerPanelFiltersAndChooses) {
    addCustomer({QStringLiteral("120.01"), QStringLiteral("AKIN OTO"), QStringLiteral("P01")});
    addCustomer({QStringLiteral("120.02"),
                 QStringLiteral("ARAS OTO"),
                 QStringLiteral("P01"),
                 {},
                 QStringLiteral("B")});
    addCustomer({QStringLiteral("130.01"), QStringLiteral("BORA OTO"), QStringLiteral("P02")});
    // Only 120.01 has a basket line at first, so the "Sepet" filter shows only it.
    addBasketLine(QStringLiteral("120.01"), QStringLiteral("STK1"));
    properties->SepetRehber_HizliCari = true;
    // The restriction limits the representative to P01, which is why a reload shows 120.01 and
    // 120.02 but never 130.01.
    signInRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"),
                         {QStringLiteral("AND PLASIYER_KODU = 'P01'")});
    QStringList loaded;
    // Both callbacks append to one list, so the final check also proves the customer bar is
    // updated before the statement is cleared.
    user.customerChanged = [&loaded](const shell::CustomerBar& bar) {
        loaded.append(bar.cariKoduPanel);
    };
    CustomerChoicePorts ports;
    ports.followUp.clearStatement = [&loaded] { loaded.append(QStringLiteral("clearStatement")); };
    CustomerChoice choice(dbSirket, user, *properties, interaction, ports);

    ui::QuickCustomerPanel panel(dbSirket, user, *properties, choice, interaction);
    EXPECT_EQ(panel.objectName(), QStringLiteral("pnlCari"));
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(panel.width(), 210);
    panel.show();
    // Waiting for exposure lets clicks and visualRect work on laid-out widgets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    grid::ui::CardView& cards = *panel.cards();
    const auto click = [&panel](const char* button) {
        QTest::mouseClick(child<QPushButton>(panel, button), Qt::LeftButton);
    };
    // Reads the tag of the three filter buttons; 1 marks the filter in force, and after "Tüm" all
    // three are 0.
    const auto tags = [&panel] {
        return QList<int>{child<QPushButton>(panel, "btnSepetCari")->property("tag").toInt(),
                          child<QPushButton>(panel, "btnOnlineCari")->property("tag").toInt(),
                          child<QPushButton>(panel, "btnAraCari")->property("tag").toInt()};
    };

    panel.reload();
    EXPECT_EQ(cardCodes(cards), (QStringList{QStringLiteral("120.01"), QStringLiteral("120.02")}));
    // The balance is shown with a comma as decimal separator, "Bakiye: 0,00" for a customer with
    // no movements.
    EXPECT_TRUE(cards.cardLines(0).contains(QStringLiteral("Bakiye: 0,00")))
        << cards.cardLines(0).join(u'|').toStdString();

    click("btnSepetCari");
    EXPECT_EQ(cardCodes(cards), QStringList{QStringLiteral("120.01")});
    EXPECT_EQ(tags(), (QList<int>{1, 0, 0}));

    // The lower-case text "aras" finds ARAS OTO, so "Ara" matches the name without regard to case.
    QTest::keyClicks(child<QLineEdit>(panel, "edtSepetCari"), QStringLiteral("aras"));
    click("btnAraCari");
    EXPECT_EQ(cardCodes(cards), QStringList{QStringLiteral("120.02")});
    EXPECT_EQ(tags(), (QList<int>{0, 0, 1}));

    // Once 120.02 also has a basket line, "Sepet" shows both customers.
    addBasketLine(QStringLiteral("120.02"), QStringLiteral("STK2"));
    child<QLineEdit>(panel, "edtSepetCari")->clear();
    click("btnSepetCari");
    // An empty search leaves the list and the tags exactly as "Sepet" set them.
    click("btnAraCari"); // empty: nothing happens, "Sepet" stays in force
    EXPECT_EQ(cardCodes(cards), (QStringList{QStringLiteral("120.01"), QStringLiteral("120.02")}));
    EXPECT_EQ(tags(), (QList<int>{1, 0, 0}));

    click("btnTumCari");
    EXPECT_EQ(tags(), (QList<int>{0, 0, 0}));
    // Lets pending layout work finish so visualRect gives the card's real position.
    QApplication::processEvents();
    QSignalSpy chosen(&panel, &ui::QuickCustomerPanel::customerChosen);
    const QRect second = cards.visualRect(cards.model()->index(1, 0));
    ASSERT_TRUE(second.isValid());
    // The single click makes the second card current before the double click chooses it; the spy
    // must then see exactly one customerChosen.
    QTest::mouseClick(cards.viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(cards.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("120.02"));
    // Choosing sets user.CariKodu and reports the bar text "Cari Kodu : 120.02" followed by the
    // statement clearing.
    EXPECT_EQ(user.CariKodu, QStringLiteral("120.02"));
    EXPECT_EQ(loaded, (QStringList{QStringLiteral("Cari Kodu : 120.02"),
                                   QStringLiteral("clearStatement")}));
    // The only message in the whole test is the caution shown while choosing 120.02.
    EXPECT_EQ(interaction.messages,
              (QList<Message>{
                  {MessageKind::Caution, QStringLiteral("Müşteri Fatura işlemlerine kilitli")}}));
}

// "Yenile" lists the customers on line with the count under the code column.
TEST_P(CustomerWidgetsTest, OnlinePageRefreshes) {
    const QString code = token(QStringLiteral("C1"));
    addCustomer({code, QStringLiteral("ÇAĞLAR OTO")});
    // No representative code and no restrictions, so the page is not limited to any
    // representative's customers.
    signInRepresentative(QStringLiteral("ayse"), QString(), {});
    ui::OnlineCustomersPage page(dbSirket, user, *properties, interaction);
    grid::ui::GridView& grid = *child<grid::ui::GridView>(page, "grdOnlineView");
    // The grid stays empty until "Yenile" is clicked; the session opened next is not seen before
    // that.
    EXPECT_EQ(grid.rowCount(), 0);
    OnlineSession session(*db, code, 2);
    QTest::mouseClick(child<QPushButton>(page, "btnUpdate"), Qt::LeftButton);
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.currentValue(QStringLiteral("cari_kod")).toString(), code);
    // The footer under the code column carries the word "Adet" and ends with the row count, here
    // 1.
    EXPECT_TRUE(grid.footerText(QStringLiteral("cari_kod")).contains(QStringLiteral("Adet")));
    EXPECT_TRUE(grid.footerText(QStringLiteral("cari_kod")).endsWith(u'1'));
    EXPECT_TRUE(interaction.messages.isEmpty());
}

// The customer information dialog shows the customer acted for; "Tamam" closes it.
TEST_P(CustomerWidgetsTest, CustomerInformationShowsTheCustomer) {
    addCustomer({QStringLiteral("120.01"), QStringLiteral("AKIN OTO")});
    // The customer is loaded into user through the fixture connection; the dialog is given only
    // user, so every field comes from what was loaded there.
    user.MusteriYukle(*db, QStringLiteral("120.01"));
    ui::TfrmMusteriBilgi dialog(user);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Müşteri Bilgileri"));
    EXPECT_EQ(child<QLineEdit>(dialog, "edtMusteriUnvani")->text(), QStringLiteral("AKIN OTO"));
    // Only code and name were passed to addCustomer, so the address, province/district and phone
    // come from its defaults.
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "edtMusteriAdresi")->toPlainText(),
              QStringLiteral("Sanayi Sitesi 4. Blok"));
    EXPECT_EQ(child<QLineEdit>(dialog, "edtIlIlce")->text(), QStringLiteral("Konya / Selçuklu"));
    EXPECT_EQ(child<QLineEdit>(dialog, "edtTelefon")->text(), QStringLiteral("0332 555 12 12"));
    EXPECT_TRUE(child<QLineEdit>(dialog, "edtTelefon")->isReadOnly());
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "btnTamam"), Qt::LeftButton);
    // "Tamam" both hides the dialog and sets its result to Accepted.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The customer choice as a command: a lost connection ends the session through sessionLost();
// an error while loading the customer goes to the error capture, or is shown without one.
TEST_P(CustomerWidgetsTest, ChoiceCommandReportsLostSessionsAndErrors) {
    addCustomer({QStringLiteral("120.01")});
    signInRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), {});
    // With the connection reported dead, ackCariSecim emits sessionLost once.
    bool alive = false;
    CustomerChoicePorts ports;
    ports.checkConnection = [&alive] { return alive; };
    // The lookup ignores the list type and its arguments and always returns 120.01.
    ports.lookup = [](lookup::TRehberListType, const QStringList&) {
        return QStringLiteral("120.01");
    };
    QStringList captured;
    ui::CustomerCommands commands(
        dbSirket, user, *properties, interaction, ports,
        [&captured](const std::exception& error) {
            captured.append(QString::fromUtf8(error.what()));
        },
        nullptr);
    QSignalSpy lost(&commands, &ui::CustomerCommands::sessionLost);
    commands.ackCariSecim();
    EXPECT_EQ(lost.count(), 1);

    // With the connection alive, the command loads 120.01 and nothing is captured.
    alive = true;
    commands.ackCariSecim();
    EXPECT_EQ(user.CariKodu, QStringLiteral("120.01"));
    EXPECT_TRUE(captured.isEmpty());

    dbSirket.reset(); // the connection object is gone: loading the customer fails
    commands.ackCariSecim();
    // A failure while loading is not a lost session: sessionLost stays at one while the error is
    // captured once.
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(captured.size(), 1);

    // With no capture handler the same failure is shown as a caution with the lost-connection
    // text; it is the only message, so the earlier runs showed none.
    ui::CustomerCommands uncaptured(dbSirket, user, *properties, interaction, ports, {}, nullptr);
    uncaptured.ackCariSecim();
    EXPECT_EQ(interaction.messages,
              (QList<Message>{{MessageKind::Caution, shell::connectionLostMessage()}}));
}

class PasswordDialogTest : public CustomerWidgetsTest {
protected:
    // The representative row is created with a password, and user is made that representative so
    // the dialog changes that row.
    void SetUp() override {
        CustomerWidgetsTest::SetUp();
        addRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), QStringLiteral("wub"));
        user.KullaniciTipi = shell::kRepresentativeUser;
        user.KullaniciKodu = QStringLiteral("ayse");
    }

    // Reads the stored value straight from the table through the fixture connection, so checks see
    // what was written rather than what the dialog reports.
    QString storedDigest() {
        return db
            ->scalar(QStringLiteral("SELECT sifre FROM tb_plasiyer WHERE plasiyer_giris_kodu = "
                                    "'ayse'"))
            .toString();
    }

    // Each box is cleared before typing, so a second fill replaces the earlier text instead of
    // appending to it.
    static void fill(QDialog& dialog, const QString& oldPassword, const QString& newPassword,
                     const QString& confirm) {
        for (const auto& [name, text] :
             {std::pair{"edtOldPassword", oldPassword}, std::pair{"edtNewPassword", newPassword},
              std::pair{"edtConfirmPassword", confirm}}) {
            QLineEdit* box = child<QLineEdit>(dialog, name);
            box->clear();
            QTest::keyClicks(box, text);
        }
    }
};

// The dialog's look: size, masks, the old box focused, Enter walking to "Tamam"; a refusal puts
// the focus where the rule says.
TEST_P(PasswordDialogTest, FocusAndMasks) {
    ui::TfrmUserPasswordChange dialog(*dbSirket, user, interaction);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Şifre Değiştirme"));
    // The dialog has a fixed size of 340 by 142.
    EXPECT_EQ(dialog.size(), QSize(340, 142));
    dialog.show();
    // The dialog must be the active window for focusWidget to report its boxes.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* oldBox = child<QLineEdit>(dialog, "edtOldPassword");
    QLineEdit* newBox = child<QLineEdit>(dialog, "edtNewPassword");
    QLineEdit* confirmBox = child<QLineEdit>(dialog, "edtConfirmPassword");
    for (QLineEdit* box : {oldBox, newBox, confirmBox})
        EXPECT_EQ(box->echoMode(), QLineEdit::Password) << box->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), oldBox);
    // Return in each box moves the focus on: old to new, new to confirm, confirm to "Tamam".
    for (QWidget* next : {static_cast<QWidget*>(newBox), static_cast<QWidget*>(confirmBox),
                          static_cast<QWidget*>(child<QPushButton>(dialog, "btnTamam"))}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }

    // A new password and a confirmation that differ are refused: the dialog stays open, the focus
    // goes to the confirmation box and the stored value is unchanged.
    fill(dialog, QStringLiteral("wub"), QStringLiteral("yeni"), QStringLiteral("yeni2"));
    QTest::mouseClick(child<QPushButton>(dialog, "btnTamam"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), confirmBox);
    EXPECT_EQ(interaction.lastMessage(), QStringLiteral("Şifreler Uyuşmuyor...."));
    EXPECT_EQ(storedDigest(), passwordDigest(QStringLiteral("wub")));
}

// The mandatory mode: "İptal", Esc and the close box all keep the dialog open with the caution;
// only a successful change closes it.
TEST_P(PasswordDialogTest, MandatoryModeCannotBeLeftWithoutAChange) {
    int attemptsToLeave = 0;
    // The callback runs while the modal dialog is open and drives it: three attempts to leave, a
    // wrong old password, then a correct change.
    trelvanto::testing::ModalDriver driver([&](QDialog& dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "btnIptal"), Qt::LeftButton);
        ++attemptsToLeave;
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        ++attemptsToLeave;
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
        ++attemptsToLeave;
        EXPECT_TRUE(dialog.isVisible());
        fill(dialog, QStringLiteral("yanlis"), QStringLiteral("yeni"), QStringLiteral("yeni"));
        QTest::mouseClick(child<QPushButton>(dialog, "btnTamam"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        fill(dialog, QStringLiteral("wub"), QStringLiteral("yeni"), QStringLiteral("yeni"));
        QTest::mouseClick(child<QPushButton>(dialog, "btnTamam"), Qt::LeftButton);
    });
    // run returns true only because the last attempt changed the password and closed the dialog.
    EXPECT_TRUE(ui::TfrmUserPasswordChange::run(*dbSirket, user, interaction, true, nullptr));
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(attemptsToLeave, 3);
    // Each of the three attempts to leave gives the same caution, so it appears three times before
    // the wrong-password caution and the success message.
    const Message mandatory{MessageKind::Caution,
                            QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...")};
    EXPECT_EQ(interaction.messages,
              (QList<Message>{
                  mandatory,
                  mandatory,
                  mandatory,
                  {MessageKind::Caution,
                   QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...")},
                  {MessageKind::Positive, QStringLiteral("Şifreniz başarıyla değiştirildi....")}}));
    // After the change the stored value is no longer the legacy kind, so it is checked with
    // passwordMatches instead of being compared with passwordDigest.
    EXPECT_FALSE(isLegacyDigest(storedDigest()));
    EXPECT_TRUE(passwordMatches(storedDigest(), QStringLiteral("yeni")));
}

// Outside the mandatory mode "İptal" simply closes, changing nothing.
TEST_P(PasswordDialogTest, CancelClosesWhenNotMandatory) {
    trelvanto::testing::ModalDriver driver(
        [](QDialog& dialog) { trelvanto::testing::clickButton(dialog, "btnIptal"); });
    // Cancelling outside the mandatory mode makes run return false, shows no message and leaves
    // the stored value as it was.
    EXPECT_FALSE(ui::TfrmUserPasswordChange::run(*dbSirket, user, interaction, false, nullptr));
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(interaction.messages.isEmpty());
    EXPECT_EQ(storedDigest(), passwordDigest(QStringLiteral("wub")));
}

// The widget suites run on SQLite only, while BindingTest runs on every backend from testBackends.
INSTANTIATE_TEST_SUITE_P(SQLite, CustomerWidgetsTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());
INSTANTIATE_TEST_SUITE_P(SQLite, PasswordDialogTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());

} // namespace
