// The main window's make-up offscreen: the work area and its pages, the toolbar buttons and
// shared actions each role gets, the bars MusteriYukle fills, the timers, and the mouse wheel
// over grids.
#include "MainWindowFixture.h"

#include "grid/ui/GridView.h"
#include "signin_ui/WindowPages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

using namespace trelvanto;
using namespace trelvanto::shell;
using namespace trelvanto::mainwindow_test;

namespace {

// Collects a tab widget's captions in index order, so comparing the result with a list checks both
// the captions and their order; the caller must pass a non-null widget.
QStringList tabCaptions(const QTabWidget* tabs) {
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    return captions;
}

TEST_P(MainWindowTest, TheWorkAreaHoldsEveryPageBehindHiddenTabsAndStartsEmpty) {
    window->show();
    auto* work = child<QTabWidget>("pgcWorkArea");
    ASSERT_NE(work, nullptr);
    // The window was shown at the start, so isVisible() reflects the tab bar's own state; on a
    // window never shown it is false for every widget and this check would pass whatever the code
    // did.
    EXPECT_FALSE(work->tabBar()->isVisible()) << "the toolbar switches the pages";
    QStringList pages;
    for (int i = 0; i < work->count(); ++i)
        pages << work->widget(i)->objectName();
    EXPECT_EQ(pages, (QStringList{"tabArama", "tabSepet", "tabSiparis", "tabStok", "tabFinans",
                                  "tabTeccat", "tabKatalog", "tabPlasiyer", "tabSatisDestek",
                                  "TabOemFiyatlar", "tabOemWeb", "tabSanalPOS", "TabIade"}));
    // The work area opens on the search page, the first of the 13.
    EXPECT_EQ(work->currentWidget()->objectName(), QStringLiteral("tabArama"));

    MainPages& p = window->pages();
    EXPECT_EQ(tabCaptions(p.innerPages(QStringLiteral("tabFinans"))),
              (QStringList{"Cari Hareket", "Yaşlandırma Hesaplama", "Beklemedeki Evrak Listesi",
                           "BA / BS", "Banka Hesapları", "Kazanılan Puanlar"}));
    EXPECT_EQ(tabCaptions(p.innerPages(QStringLiteral("tabSiparis"))),
              (QStringList{"Onaylanmamış Siparişler", "Onaylanmış Siparişler",
                           "Takip Edilecek Stok Listesi", "Sipariş Bakiyeleri"}));
    // For the representative and sales-support pages only the counts are pinned; their captions
    // are left free.
    EXPECT_EQ(p.innerPages(QStringLiteral("tabPlasiyer"))->count(), 15);
    EXPECT_EQ(p.innerPages(QStringLiteral("tabSatisDestek"))->count(), 9);
    // The basket page has no inner page control, so innerPages reports nullptr for it.
    EXPECT_EQ(p.innerPages(QStringLiteral("tabSepet")), nullptr);

    // Only pages with content show, each with its grid; every other inner page is empty and its
    // tab hidden, also where the design shows it. Pages hidden by design stay hidden until the
    // settings want them.
    const QSet<QString> built{"tabStokListesi",
                              "tabOnline",
                              "tabAramaSorgulama",
                              "tabSiparisOnay",
                              "tabOnaylanmamisSiparis",
                              "tabOnaylanmisSiparis",
                              "tabTakipListesi",
                              "tab_SiparisBakiye",
                              "tabTakipListesiKontrol",
                              "tabCariHareket",
                              "tabYaslandirma",
                              "tabBolgeYaslandirma",
                              "tabTahsilatListesi",
                              "tabTahsilatIadeAnaliz",
                              "tabPlsBildirim",
                              "tabOemNumaralari",
                              "tabKritikStok",
                              "tabIslemler",
                              "tabSiparisBakiyeIslem",
                              "tabMusteriSiparisBakiye",
                              "tabBekleyenIrsaliye",
                              "tabSanalPosRaporu",
                              "tabBaBs",
                              "tabBankaHesaplari",
                              "tabPosMakbuz",
                              "tabPos",
                              "tabSanalPos2",
                              "tabSanalPosDuyuru",
                              "tabBugunGiren",
                              "tabEnCokSatan",
                              "tabMarkaSatis",
                              "tabAlinanUrunler",
                              "tabEvrakListesi",
                              "tabKazanilanPuanlar",
                              "tabPlsSiparisAnaliz",
                              "tabHareketsizStok",
                              "tabFiyatDegisen",
                              "tabPlasiyerPrim",
                              "tabPlsMarkaSatis",
                              "tabSevkeHazir",
                              "tabSevkEdilemeyen",
                              "tabTumPlasiyerPrim",
                              "tabSdMarkaSatis",
                              "tabSdBaBs"};
    // Built pages whose content is no grid: the office tools are buttons.
    const QSet<QString> withoutGrid{"tabIslemler", "tabPos", "tabSanalPos2", "tabSanalPosDuyuru"};
    // Each inner page of the declared layout falls in one of two cases: a name in built must carry
    // content and be visible exactly when its spec is not marked hidden, while any other name must
    // have no child widget at all and a hidden tab, whatever its spec says.
    for (const WorkAreaPageSpec& spec : workAreaPages()) {
        for (const InnerPageSpec& inner : spec.inner) {
            const QString name = QString::fromLatin1(inner.name);
            const QWidget* page = p.page(name);
            if (built.contains(name)) {
                // Names in withoutGrid skip only the grid check; their visibility is still
                // compared with the spec.
                if (!withoutGrid.contains(name))
                    EXPECT_NE(page->findChild<grid::ui::GridView*>(), nullptr) << inner.name;
                EXPECT_EQ(p.isInnerPageVisible(name), !inner.hidden) << inner.name;
            } else {
                // findChildren searches recursively, so an empty list means nothing was built
                // anywhere under the page.
                EXPECT_TRUE(page->findChildren<QWidget*>().isEmpty()) << inner.name;
                EXPECT_FALSE(p.isInnerPageVisible(name)) << inner.name;
            }
        }
    }
    // The customer name label hangs directly on the search page itself, not on one of its inner
    // pages.
    EXPECT_EQ(child<QLabel>("pnlMusteriAdi")->parentWidget(), p.page(QStringLiteral("tabArama")));

    // A page control shows its designated first page, else its first page with content.
    const std::pair<const char*, const char*> firstShown[] = {
        {"tabArama", "tabStokListesi"},         {"tabSiparis", "tabOnaylanmamisSiparis"},
        {"tabFinans", "tabCariHareket"},        {"tabStok", "tabBugunGiren"},
        {"tabPlasiyer", "tabPlsSiparisAnaliz"}, {"tabSatisDestek", "tabSiparisOnay"}};
    // For example tabSatisDestek opens on tabSiparisOnay and tabStok on tabBugunGiren.
    for (const auto& [page, inner] : firstShown)
        EXPECT_EQ(p.currentInnerPageName(QString::fromLatin1(page)), QString::fromLatin1(inner));
    // Pages hidden by design show when the settings want them, once they have content.
    p.setInnerPageVisible(QStringLiteral("tabYaslandirma"), true);
    EXPECT_TRUE(p.isInnerPageVisible(QStringLiteral("tabYaslandirma")));
    p.setInnerPageVisible(QStringLiteral("tabKazanilanPuanlar"), true);
    EXPECT_TRUE(p.isInnerPageVisible(QStringLiteral("tabKazanilanPuanlar")));

    // The page buttons are one group; a press shows its page.
    auto* arama = child<QToolButton>("btnArama");
    ASSERT_NE(arama, nullptr);
    // The search button starts pressed, matching the search page being current.
    EXPECT_TRUE(arama->isChecked());
    QTest::mouseClick(child<QToolButton>("btnSepet"), Qt::LeftButton);
    EXPECT_EQ(p.currentPageName(), QStringLiteral("tabSepet"));
    // Pressing btnSepet released btnArama: only one page button stays pressed.
    EXPECT_FALSE(arama->isChecked());
    EXPECT_EQ(window->toolbar().pressedButton(), QStringLiteral("btnSepet"));

    // showPage takes the page, the inner page and the button, and switches all three in one call.
    window->showPage(QStringLiteral("tabSatisDestek"), QStringLiteral("tabSiparisOnay"),
                     QStringLiteral("btnSatisDestek"));
    EXPECT_EQ(p.currentPageName(), QStringLiteral("tabSatisDestek"));
    EXPECT_EQ(p.currentInnerPageName(QStringLiteral("tabSatisDestek")),
              QStringLiteral("tabSiparisOnay"));
    EXPECT_TRUE(child<QToolButton>("btnSatisDestek")->isChecked());
}

// The settings and the representative row are written once, before the loop, so every role's
// loadSiteSettings reads the same site data; only the user and the rights differ per case.
TEST_P(MainWindowTest, ButtonsPagesAndMenuItemsFollowTheRole) {
    setting(QStringLiteral("SANALPOS_ISACTIVE"), 1);
    setting(QStringLiteral("ISKATALOG"), 1);
    setting(QStringLiteral("KATALOG_NAME"), QStringLiteral("Teccat"));
    setting(QStringLiteral("PRG_BILGI"), QStringLiteral("Destek hattı 444 0 000"));
    // P07 is the cariPlasiyerKodu given to every role below, so each role's representative card
    // shows this name and mobile number.
    db->exec(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES "
                            "('P07', 'Ayşe Temsilci', '0532 111 22 33', 'ayse@example.com')"));

    enum Role { Customer, Representative, Office };
    // Entries in shownActions must be both visible and enabled, while those in hiddenActions are
    // checked for visibility only.
    const struct {
        Role role;
        QStringList shown;
        QStringList hidden;
        QStringList shownActions;
        QStringList hiddenActions;
    } cases[] = {
        // A button, page or menu item shows only when the role wants it and its work is built.
        {Customer,
         {"btnArama", "btnSepet", "btnSiparis", "btnFinans", "btnUzaktanYardim", "btnHakkinda",
          "btnSifreDegistir", "btnOrtalamaVade", "btnTakipListesiDenetle", "btnIstekOneri",
          "btnTaccat", "btnKatalog", "btnKisayolTuslari", "btnStok"},
         {"btnPlasiyer", "btnSatisDestek", "btnIade", "btnOemFiyatlar", "btnSanalPos",
          "btnCariRehber", "btnMusteriBilgi", "btnSiparisIslemleri"},
         {},
         {"mmSiparisBakiye", "mmBugungiren", "mmAramaExcel", "mmSeciliurunleriFarkliCariyeaktar",
          "mmMuadilleriniGoster"}},
        {Representative,
         {"btnPlasiyer", "btnCariRehber", "btnMusteriBilgi", "btnTaccat", "btnSiparisIslemleri",
          "btnSanalPos"},
         {"btnSatisDestek", "btnIade", "btnOemFiyatlar"},
         {"mmSeciliurunleriFarkliCariyeaktar", "actMusteriBilgileri", "ackCariSecim",
          "mmSiparisBakiye", "mmSiparisBakiyeCari", "mmMuadilleriniGoster", "mmBugungiren",
          "mmEnCokSatan", "mmMarkaSatis"},
         {"mmAramaExcel", "mmSepetExcel"}},
        {Office,
         {"btnPlasiyer", "btnSatisDestek", "btnCariRehber", "btnMusteriBilgi",
          "btnSiparisIslemleri", "btnSanalPos"},
         {"btnIade", "btnOemFiyatlar"},
         {"mmAramaExcel", "mmSepetExcel", "actMusteriBilgileri", "mmSiparisBakiye",
          "mmMuadilleriniGoster"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        // A fresh window per role keeps one role's buttons, actions and timers from carrying over
        // into the next case.
        createWindow();
        window->resize(1800, 900); // room for every button without the overflow menu
        window->show();
        SettingsUser who;
        // The roles map to userType 0, 1 and 2; only the customer is not a representative, and
        // only the office user gets siparisMessage, which is what starts tmrSiparisOnay further
        // down.
        who.userType = c.role == Customer ? 0 : (c.role == Representative ? 1 : 2);
        who.isRepresentative = c.role != Customer;
        who.siparisMessage = c.role == Office;
        who.cariPlasiyerKodu = QStringLiteral("P07");
        window->applySiteSettings(loadSiteSettings(*db, *properties, who));
        // Only the customer gets rights, with POS use, brand sales and equivalents switched off;
        // this is why tabPos, tabMarkaSatis and mmMuadilleriniGoster are hidden for it alone. The
        // other roles get the customer choice enabled instead.
        if (c.role == Customer) {
            CustomerRights rights;
            rights.posKullanim = false;
            rights.markaSatisGorme = false;
            rights.muadilGoster = false;
            window->applyRights(rights);
        } else {
            window->enableCustomerChoice(true);
        }
        QCoreApplication::processEvents(); // the toolbars lay out their buttons

        for (const QString& name : c.shown) {
            // Both the toolbar's own flag and the widget's visibility are checked; the latter also
            // needs the window to be shown and wide enough, hence the resize above.
            EXPECT_TRUE(window->toolbar().isButtonVisible(name)) << name.toStdString();
            EXPECT_TRUE(window->toolbar().button(name)->isVisible()) << name.toStdString();
        }
        for (const QString& name : c.hidden) {
            EXPECT_FALSE(window->toolbar().isButtonVisible(name)) << name.toStdString();
            EXPECT_FALSE(window->toolbar().button(name)->isVisible()) << name.toStdString();
        }
        for (const QString& name : c.shownActions) {
            QAction* act = window->toolbar().action(name);
            EXPECT_TRUE(act->isVisible() && act->isEnabled()) << name.toStdString();
        }
        for (const QString& name : c.hiddenActions)
            EXPECT_FALSE(window->toolbar().action(name)->isVisible()) << name.toStdString();

        // The catalogue button takes its caption from KATALOG_NAME, set to "Teccat" above.
        EXPECT_EQ(child<QToolButton>("btnTaccat")->text(), QStringLiteral("Teccat"));
        // Panel 5, the last status panel, carries the PRG_BILGI text for every role.
        EXPECT_EQ(window->bars().panel(5)->text(), QStringLiteral("Destek hattı 444 0 000"));
        // The customer's rights hide the brand analysis; representatives see it.
        EXPECT_EQ(window->pages().isInnerPageVisible(QStringLiteral("tabMarkaSatis")),
                  c.role != Customer);
        // The payment page follows the customer's POS right (POS_KULLANIM).
        EXPECT_EQ(window->pages().isInnerPageVisible(QStringLiteral("tabPos")), c.role != Customer);
        // Only siparisMessage, set for the office role alone, starts the approval timer.
        EXPECT_EQ(child<QTimer>("tmrSiparisOnay")->isActive(), c.role == Office);
        auto* card = child<QWidget>("grpTemsilci");
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(child<QLabel>("lblTemsilciAdi")->text(), QStringLiteral("Ayşe Temsilci"));
        EXPECT_EQ(child<QLabel>("lblTemsilciCep")->text(), QStringLiteral("0532 111 22 33"));
    }
}

TEST_P(MainWindowTest, MusteriYukleFillsTheNameBarAndTheStatusPanels) {
    addCustomer({});
    // The extra text is appended to the customer's name in the name bar: "Ünlü Oto Yedek Parça"
    // plus " - Merkez" gives the label checked below, while the status panel keeps the bare name.
    properties->EkBilgi = QStringLiteral(" - Merkez");
    // Terminal 2 appears as "Terminal No: 2" in the third status panel.
    user.TerninalNo = 2;
    session.GirisYapildi = true;
    QStringList events;
    // The hook must be set before createWindow, which builds the pages through it; the recording
    // page registered as tabStok logs what it is told into events.
    addPages = [&events](shell::PageRegistry& registry, shell::WindowContext& context) {
        registry.add<window_test::RecordingPage>(context, QStringLiteral("tabStok"), events);
    };
    createWindow();
    window->show();
    window->showPage(QStringLiteral("tabStok"), {}, QStringLiteral("btnStok"));
    // Clearing after showPage leaves only what MusteriYukle causes, so the final check sees just
    // the customer change.
    events.clear();

    user.MusteriYukle(*db, QStringLiteral("120.01.005"));

    EXPECT_EQ(child<QLabel>("pnlMusteriAdi")->text(),
              QStringLiteral("Ünlü Oto Yedek Parça - Merkez"));
    const QStringList panels{"Cari Kodu : 120.01.005", "Müşteri Ünvanı : Ünlü Oto Yedek Parça",
                             "Terminal No: 2", "K1 : K12", "Tel: 0332 555 12 12"};
    auto* status = child<QStatusBar>("StBarMain");
    ASSERT_NE(status, nullptr);
    // Each of the first five panels has equal minimum and maximum width, so its width is fixed.
    const int widths[] = {160, 380, 100, 80, 120};
    for (int i = 0; i < 5; ++i) {
        QLabel* panel = window->bars().panel(i);
        EXPECT_EQ(panel->parentWidget(), status);
        EXPECT_EQ(panel->text(), panels.at(i));
        EXPECT_EQ(panel->minimumWidth(), widths[i]);
        EXPECT_EQ(panel->maximumWidth(), widths[i]);
    }
    // The last panel has no such cap and takes the remaining space.
    EXPECT_GT(window->bars().panel(5)->maximumWidth(), 1000) << "the last panel takes the rest";
    // Only the page in view is told of the customer change.
    EXPECT_EQ(events, QStringList{QStringLiteral("customer:tabStok")})
        << "the page in view is refreshed for the new customer";
}

TEST_P(MainWindowTest, TimersExistWithTheirIntervalsAndStartWhenTheSettingsSaySo) {
    // Intervals are in milliseconds: tmrAktif ticks every second, tmrTakipListesi every hour
    // (3600000), and the three banner and footer timers every 18 seconds.
    const std::pair<const char*, int> designed[] = {{"tmrAktif", 1000},
                                                    {"tmrTakipListesi", 3600000},
                                                    {"tmrReklam", 405000},
                                                    {"tmrReklam2", 360000},
                                                    {"TimerVersiyonKontrol", 600000},
                                                    {"tmrSiparisOnay", 60000},
                                                    {"TimerPos", 65000},
                                                    {"tmrYuruyenYazi", 30000},
                                                    {"tmrBannerLeft", 18000},
                                                    {"tmrBannerRight", 18000},
                                                    {"tmrFooter", 18000}};
    for (const auto& [name, interval] : designed) {
        auto* timer = child<QTimer>(name);
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_EQ(timer->interval(), interval) << name;
        // Right after construction no timer runs; each is started later by the settings or by an
        // explicit call.
        EXPECT_FALSE(timer->isActive()) << name;
    }
    // tmrKontrol belongs to the data module, not the window, so it is checked through data here
    // and is not among the window's children in the loop at the end.
    EXPECT_EQ(data->tmrKontrol().objectName(), QStringLiteral("tmrKontrol"));
    EXPECT_EQ(data->tmrKontrol().interval(), 60000);
    EXPECT_FALSE(data->tmrKontrol().isActive());

    // BANNER_SURE is given in seconds: 7 becomes a 7000 ms interval on both banner timers and on
    // the footer timer.
    setting(QStringLiteral("BANNER_SURE"), 7);
    setting(QStringLiteral("USTBANNER"), QStringLiteral("E"));
    setting(QStringLiteral("YURUYENYAZI"), QStringLiteral("E"));
    SettingsUser office;
    office.userType = 2;
    office.isRepresentative = true;
    office.siparisMessage = true;
    window->applySiteSettings(loadSiteSettings(*db, *properties, office));
    for (const char* name : {"tmrBannerLeft", "tmrBannerRight", "tmrFooter"})
        EXPECT_EQ(child<QTimer>(name)->interval(), 7000) << name;
    // The office user has siparisMessage, so the approval timer starts with the settings.
    EXPECT_TRUE(child<QTimer>("tmrSiparisOnay")->isActive()) << "the approval list reloads";
    // A timer starts only where a page does its work and the settings want it: the top banners
    // and the scrolling text run, the footer is off and this user gets no POS notifications.
    for (const char* name : {"tmrBannerLeft", "tmrBannerRight", "tmrYuruyenYazi"})
        EXPECT_TRUE(child<QTimer>(name)->isActive()) << name;
    // The footer timer took the new interval yet stays stopped.
    for (const char* name : {"tmrFooter", "TimerPos"})
        EXPECT_FALSE(child<QTimer>(name)->isActive()) << name;

    // Between them these three calls start the timers the settings leave alone: the follow list,
    // the version check, both announcement timers and the data module's tmrKontrol.
    window->startFollowListTimer();
    window->startContentTimers();
    window->startConnectionWatchdog();
    for (const char* name : {"tmrTakipListesi", "TimerVersiyonKontrol", "tmrReklam", "tmrReklam2"})
        EXPECT_TRUE(child<QTimer>(name)->isActive()) << name;
    EXPECT_TRUE(data->tmrKontrol().isActive());

    // ProgramClose stops every one of them.
    window->close();
    // Only named timers are checked; unnamed ones are left out of the check.
    for (QTimer* timer : window->findChildren<QTimer*>()) {
        if (!timer->objectName().isEmpty()) {
            EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
        }
    }
    // close also stops the data module's timer, which is not one of the window's children.
    EXPECT_FALSE(data->tmrKontrol().isActive());
}

// Sends one wheel turn to a view's viewport; true when the event was taken.
bool turnWheel(QAbstractScrollArea& view, QPoint angle) {
    // (20, 20) lies inside the 300x200 viewports used below; the global position is derived from
    // the same point.
    const QPointF at(20, 20);
    // The pixel delta is left empty so only the angle delta drives scrolling; in Qt 120 angle
    // units are one notch of a standard wheel.
    QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    // The event is sent synchronously, so whether the receiver accepted it can be read back at
    // once.
    return wheel.isAccepted();
}

TEST_P(MainWindowTest, TheWheelOverAGridScrollsExactlyOneRow) {
    // 200 rows in a 200-pixel-high view leave far more rows than fit, so the scroll bar has room
    // to move both ways.
    QStandardItemModel model(200, 3);
    QTableView table;
    table.setModel(&model);
    table.resize(300, 200);
    table.show();
    QListView list;
    list.setModel(&model);
    list.resize(300, 200);
    list.show();
    QScrollBar* bar = table.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);

    const struct {
        QPoint angle;
        int expected;
    } turns[] = {
        {{0, -120}, 1}, {{0, -360}, 2}, {{0, 0}, 3}, {{0, 120}, 2}, {{0, 480}, 1}, {{120, 0}, 1},
    };
    // The turns run in order on one scroll bar, so each expected value builds on the last: -120
    // moves 0 to 1 and -360, three notches, still moves only 1 to 2; later 480, four notches up,
    // moves 2 to 1, and the horizontal turn leaves it at 1.
    for (const auto& t : turns) {
        SCOPED_TRACE(testing::Message() << t.angle.x() << "," << t.angle.y());
        const bool taken = turnWheel(table, t.angle);
        // Acceptance is asserted for vertical turns only; a horizontal turn may be passed on.
        if (t.angle.x() == 0) {
            EXPECT_TRUE(taken);
        }
        EXPECT_EQ(bar->value(), t.expected);
    }

    // Elsewhere the wheel behaves as usual.
    if (QApplication::wheelScrollLines() > 1) {
        turnWheel(list, {0, -120});
        // The list view is no grid, so one notch moves it by the system's lines per notch.
        EXPECT_EQ(list.verticalScrollBar()->value(), QApplication::wheelScrollLines());
    }

    // The rule belongs to the main window and goes with it.
    window.reset();
    // Starting from 0 makes the expected value equal the lines per notch.
    bar->setValue(0);
    turnWheel(table, {0, -120});
    EXPECT_EQ(bar->value(), QApplication::wheelScrollLines());
}

// The suite runs against the SQLite backend only.
INSTANTIATE_TEST_SUITE_P(SQLite, MainWindowTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());

} // namespace
