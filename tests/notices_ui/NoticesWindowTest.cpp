// What the distributor publishes, inside the main window over a small demo site: the start-up
// announcement, the banner and footer strips filled by their background fetches, the scrolling
// text, a banner's brand search, the periodic announcement with its record, the office's
// pending-order alert, the representative notice page and the request form.
#include "grid/ui/GridView.h"
#include "notices/ui/AnnouncementWindow.h"
#include "notices/ui/Marquee.h"
#include "notices/ui/NoticesWindowPage.h"
#include "notices/ui/StripPicture.h"
#include "notices/ui/Strips.h"
#include "orders/ui/ApprovalPage.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace trelvanto::notices_test {
namespace {

using namespace trelvanto::shell;
using notices::ui::NoticesWindowPage;

// Saves a picture of the widget for looking at by hand. Whether the save succeeds is not checked.
void shoot(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/24"));
    widget.grab().save(QStringLiteral("/tmp/shots/24/") + name + QStringLiteral(".png"));
}

// The announcement windows on screen.
QList<QDialog*> announcementWindows() {
    // Only visible windows count, so a closed announcement that still exists as an object is not
    // mistaken for an open one.
    QList<QDialog*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("TfrmBildirim") && widget->isVisible())
            open << static_cast<QDialog*>(widget);
    }
    return open;
}

// Returns the first visible top-level window with this object name, or nullptr when none is
// showing.
QWidget* visibleTopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

class NoticesWindowTest : public signin_test::DemoWindowTest {
protected:
    // Closes any announcement left on screen before the base teardown, so none carries over into
    // the next test.
    void TearDown() override {
        for (QDialog* open : announcementWindows())
            open->close();
        DemoWindowTest::TearDown();
    }

    void start(int mode, const QString& code, const QString& password) {
        signInWith(code, password, mode);
        // Whenever start-up asks for a customer, the answer is always 120.01.001. This is why the
        // representative's request below is written under that account.
        window->startupHooks().chooseCustomer = [](const QStringList&) {
            return QStringLiteral("120.01.001");
        };
        window->resize(1400, 900);
        window->show();
        // FormShow has to finish start-up fully. On failure the last message shown is printed to
        // explain why.
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
        page = window->page<NoticesWindowPage>();
        ASSERT_NE(page, nullptr);
    }

    template <typename T> T* child(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    int records() {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_REKLAMDETAY")).toInt();
    }

    NoticesWindowPage* page = nullptr;
};

TEST_P(NoticesWindowTest, ACustomerSeesTheAnnouncementTheStripsAndTheScrollingText) {
    // Signs in as customer 120.01.005, which is the account the periodic record below must carry.
    start(kCustomerSignIn, QStringLiteral("120.01.005"), QStringLiteral("grup2"));

    // The start-up announcement: the first one published for everyone, recorded nowhere.
    QList<QDialog*> open = announcementWindows();
    ASSERT_EQ(open.size(), 1);
    auto* message = open.first()->findChild<QLabel*>(QStringLiteral("lblMesaj"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("Hoş geldiniz!")));
    EXPECT_EQ(open.first()->size(), QSize(400, 250));
    shoot(*open.first(), QStringLiteral("announcement-start"));
    // A click on the text closes the window. A start-up announcement writes no record, so the
    // count stays 0.
    QTest::mouseClick(message, Qt::LeftButton);
    EXPECT_TRUE(announcementWindows().isEmpty()) << "a click closes it";
    EXPECT_EQ(records(), 0);

    // The strips fill from their own threads and rotate again.
    auto* left = child<notices::ui::StripPicture>("imgBannerLeft");
    auto* right = child<notices::ui::StripPicture>("imgBannerRight");
    auto* footer = child<notices::ui::StripPicture>("imgFooter");
    ASSERT_TRUE(left && right && footer);
    // The strips fill from background fetches, so this waits up to 20 s for all three to show a
    // picture.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !left->isBlank() && !right->isBlank() && !footer->isBlank(); }, 20000));
    for (const char* name : {"tmrBannerLeft", "tmrBannerRight", "tmrFooter"}) {
        EXPECT_TRUE(child<QTimer>(name)->isActive()) << name;
        EXPECT_EQ(child<QTimer>(name)->interval(), 18000) << name;
    }
    window->showPage(QStringLiteral("tabArama"), QStringLiteral("tabStokListesi"),
                     QStringLiteral("btnArama"));
    EXPECT_TRUE(child<QWidget>("pnlBanner")->isVisible());
    EXPECT_TRUE(child<QWidget>("pnlFooter")->isVisible());
    EXPECT_EQ(page->rotation(notices::StripKind::BannerLeft).size(), 3) << "the expired one is out";
    EXPECT_EQ(left->toolTip(), QStringLiteral("Detaylar için çift tıklayınız.."));

    // The scrolling text: its first text at once, for its own seconds.
    auto* marquee = child<notices::ui::Marquee>("MarqueeStatus");
    ASSERT_NE(marquee, nullptr);
    EXPECT_TRUE(child<QWidget>("ledHaber")->isVisible());
    EXPECT_EQ(marquee->text(),
              QStringLiteral("Saat 15:00'e kadar verilen siparişler aynı gün kargoya teslim "
                             "edilir."));
    EXPECT_TRUE(marquee->scrolling());
    EXPECT_EQ(marquee->scrollDelay(), 50);
    EXPECT_EQ(child<QTimer>("tmrYuruyenYazi")->interval(), 12000);
    shoot(*window, QStringLiteral("main-customer"));

    // "İleri": the left banner's second picture is a brand-only search; a banner's double-click
    // ends by emptying the search boxes.
    QSignalSpy search(page, &NoticesWindowPage::catalogueSearchRequested);
    QSignalSpy cleared(page, &NoticesWindowPage::searchBoxesClearRequested);
    // "İleri" moves the left banner to its second picture, which has only a brand. The search
    // signal therefore has an empty text first and the brand second.
    QTest::mouseClick(child<QToolButton>("btnNext"), Qt::LeftButton);
    QTest::mouseDClick(left, Qt::LeftButton);
    ASSERT_EQ(search.count(), 1);
    EXPECT_EQ(search.at(0).at(0).toString(), QString());
    EXPECT_FALSE(search.at(0).at(1).toString().isEmpty()) << "the brand";
    EXPECT_EQ(cleared.count(), 1);
    // The strip timer keeps running after the double-click.
    EXPECT_TRUE(child<QTimer>("tmrBannerLeft")->isActive());

    // tmrReklam: the periodic picture announcement; closing it records it for this customer.
    EXPECT_TRUE(child<QTimer>("tmrReklam")->isActive());
    // Shown directly instead of waiting for the timer. tmrReklam stays off while the window is up
    // and runs again after the click records the announcement.
    page->showAnnouncement(notices::AnnouncementChannel::Periodic);
    open = announcementWindows();
    ASSERT_EQ(open.size(), 1);
    EXPECT_FALSE(child<QTimer>("tmrReklam")->isActive()) << "off while it is on screen";
    EXPECT_TRUE(open.first()->findChild<QLabel*>(QStringLiteral("imgResim"))->isVisible());
    shoot(*open.first(), QStringLiteral("announcement-picture"));
    QTest::mouseClick(open.first(), Qt::LeftButton);
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT musteri_id FROM TB_REKLAMDETAY")).toString(),
              QStringLiteral("120.01.005"));
    EXPECT_TRUE(child<QTimer>("tmrReklam")->isActive());
}

TEST_P(NoticesWindowTest, TheOfficeIsAlertedToWaitingOrdersUnlessItWatchesThem) {
    start(kRepresentativeSignIn, QStringLiteral("OFIS"), QStringLiteral("ofis1"));
    for (QDialog* open : announcementWindows())
        open->close();
    // The sound must be loaded for an office sign-in before any alert is tested.
    EXPECT_FALSE(session.BildirimSesi.isEmpty()) << "office users have the notification sound";
    orders::ui::ApprovalPage* approval = window_test::approvalPageOf(*window);
    ASSERT_NE(approval, nullptr);
    QSignalSpy alerts(page, &NoticesWindowPage::alertRaised);

    // Watching "Sipariş Onay" with the program in the foreground: silent.
    session.UygulamaAktif = true;
    window->showPage(QStringLiteral("tabSatisDestek"), QStringLiteral("tabSiparisOnay"),
                     QStringLiteral("btnSatisDestek"));
    // The sound box is unchecked here, yet the background reload below still raises an alert. In
    // this test it is the message box that silences alerts.
    approval->soundBox()->setChecked(false);
    approval->reload();
    ASSERT_GT(approval->rows().size(), 0);
    EXPECT_EQ(alerts.count(), 0);
    EXPECT_EQ(visibleTopLevel("PopupMessage"), nullptr);

    // Another program in front: the next read alerts with the last order and the count.
    session.UygulamaAktif = false;
    approval->reload();
    ASSERT_EQ(alerts.count(), 1);
    // The alert names the last row of the approval list, the grid moves to that row, and the count
    // is the full row count, also shown in the popup header.
    const int last = approval->rows().size() - 1;
    const db::Row row = approval->rows().row(last);
    EXPECT_EQ(alerts.at(0).at(0).toString(), row.text(QStringLiteral("cari_kodu")) +
                                                 QLatin1Char(' ') +
                                                 row.text(QStringLiteral("cari_isim")));
    EXPECT_EQ(alerts.at(0).at(1).toString(), QString::number(approval->rows().size()));
    EXPECT_EQ(approval->grid()->currentRow(), last);
    QWidget* popup = visibleTopLevel("PopupMessage");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("lblHeader"))->text(),
              QStringLiteral("Uyari (%1)").arg(approval->rows().size()));
    // Gives the popup time to finish appearing before its picture is taken.
    QTest::qWait(300);
    shoot(*popup, QStringLiteral("popup-message"));

    // Its click opens "Satış Destek" / "Sipariş Onay" from another page.
    window->showPage(QStringLiteral("tabArama"), {}, QStringLiteral("btnArama"));
    QTest::mouseClick(popup, Qt::LeftButton);
    EXPECT_EQ(window->pages().currentPageName(), QStringLiteral("tabSatisDestek"));
    EXPECT_EQ(window->pages().currentInnerPageName(QStringLiteral("tabSatisDestek")),
              QStringLiteral("tabSiparisOnay"));

    // "Mesaj" unchecked: no alert.
    approval->messageBox()->setChecked(false);
    // The page is out of view and the program not in front, which would normally alert. The count
    // staying at 1 shows the unchecked message box stops it.
    window->showPage(QStringLiteral("tabArama"), {}, QStringLiteral("btnArama"));
    approval->reload();
    EXPECT_EQ(alerts.count(), 1);
}

TEST_P(NoticesWindowTest, ARepresentativeReadsNoticesAndSendsARequest) {
    // Signs in as representative P01. The sent request must carry P01 in KAYITID.
    start(kRepresentativeSignIn, QStringLiteral("P01"), QStringLiteral("plasiyer1"));
    for (QDialog* open : announcementWindows())
        open->close();

    window->showPage(QStringLiteral("tabPlasiyer"), QStringLiteral("tabPlsBildirim"),
                     QStringLiteral("btnPlasiyer"));
    auto* notices = child<grid::ui::GridView>("grdPlsBildirim");
    ASSERT_NE(notices, nullptr);
    EXPECT_TRUE(notices->isVisible());
    QStringList titles;
    for (const db::Row& row : notices->recordSet())
        titles << row.text(QStringLiteral("BASLIK"));
    EXPECT_TRUE(titles.contains(QStringLiteral("Yeni fiyat listesi")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Tahsilat hedefi")));
    shoot(*window, QStringLiteral("representative-notices"));

    // "İstek Öneri": an empty memo keeps the form; a written one is sent.
    QAction* command = window->toolbar().action(QStringLiteral("actIstekOneri"));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isVisible());
    const int before = db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ISTEKSIKAYET")).toInt();
    bool shot = false;
    // trigger() blocks in the request form's modal loop. A zero-delay timer runs this code inside
    // that loop to work the form and finally send it.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("İstek Öneri Bildirimi"));
        auto* send = form->findChild<QPushButton*>(QStringLiteral("btnGonder"));
        // Sending with an empty memo shows the caution and keeps the form open.
        QTest::mouseClick(send, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("memMesaj"));
        memo->insertPlainText(QStringLiteral("Kampanya kataloğu"));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral(" istiyoruz"));
        shoot(*form, QStringLiteral("request-form"));
        shot = true;
        QTest::mouseClick(send, Qt::LeftButton);
    });
    command->trigger();
    // shot being true proves the timer code ran while the form was open, before trigger()
    // returned.
    EXPECT_TRUE(shot);
    EXPECT_EQ(interaction.lastMessage(), QStringLiteral("Mesaj Boş geçilemez"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ISTEKSIKAYET")).toInt(),
              before + 1);
    const db::Row sent = db->query(QStringLiteral("SELECT CARI_KOD, KAYITID, MESSAGE FROM "
                                                  "TB_ISTEKSIKAYET ORDER BY INCKEYNO DESC"))
                             .row(0);
    EXPECT_EQ(sent.text(QStringLiteral("CARI_KOD")), QStringLiteral("120.01.001"));
    EXPECT_EQ(sent.text(QStringLiteral("KAYITID")), QStringLiteral("P01"));
    EXPECT_EQ(sent.text(QStringLiteral("MESSAGE")), QStringLiteral("Kampanya kataloğu istiyoruz"))
        << "the Enter key does nothing in the memo";
}

TEST(AnnouncementWindowTest, TextShowsUnderTheTitleAndAnUnreadablePictureOpensAt408By371) {
    // A text announcement opens at 400×250 with Panel2 shown and no picture. The window title and
    // lblCompany come from the second and third constructor arguments.
    notices::Announcement text;
    text.fTip = QStringLiteral("M");
    text.fMesaj = QStringLiteral("Depomuz cumartesi açık");
    notices::ui::TfrmBildirim textWindow(text, QStringLiteral("Kolvex B2B"),
                                         QStringLiteral("KOLVEX"));
    textWindow.show();
    EXPECT_EQ(textWindow.windowTitle(), QStringLiteral("Kolvex B2B"));
    EXPECT_EQ(textWindow.size(), QSize(400, 250));
    EXPECT_TRUE(textWindow.findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());
    EXPECT_FALSE(textWindow.findChild<QWidget*>(QStringLiteral("imgResim"))->isVisible());
    EXPECT_EQ(textWindow.findChild<QLabel*>(QStringLiteral("lblCompany"))->text(),
              QStringLiteral("KOLVEX"));

    notices::Announcement picture;
    picture.fTip = QStringLiteral("R");
    picture.resim = QByteArray("not a picture");
    notices::ui::TfrmBildirim pictureWindow(picture, QStringLiteral("Kolvex B2B"),
                                            QStringLiteral("KOLVEX"));
    pictureWindow.show();
    // Picture bytes that cannot be read still open the picture layout at 408×371 with Panel2
    // hidden.
    EXPECT_EQ(pictureWindow.size(), QSize(408, 371));
    EXPECT_FALSE(pictureWindow.findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());
}

// Repeats every window test for each backend from testBackends().
INSTANTIATE_TEST_SUITE_P(Backends, NoticesWindowTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::notices_test
