// No control without its behaviour: each demo role signs in on the demo site, and every page
// button, page tab, toolbar command and grid menu entry the window shows must do something when
// used — show a page with content, open a window, ask or tell the user, fill the clipboard or
// offer a file to save into.
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"

#include "basket/ui/BasketPage.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "grid/ui/GridView.h"
#include "orders/ui/ApprovalPage.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace trelvanto::mainwindow_test {
namespace {

using namespace trelvanto::shell;

// Takes the addresses the program opens in the system's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override {
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    int opened = 0;
public Q_SLOTS:
    void open(const QUrl&) { ++opened; }
};

// Closes every modal dialog that opens while it lives, counting them.
class DialogCloser {
public:
    DialogCloser() {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++closed;
                dialog->reject();
            }
        });
        poll_.start();
    }
    int closed = 0;

private:
    QTimer poll_;
};

class NoDeadControlsTest : public signin_test::DemoWindowTest {
protected:
    void signInAs(const QString& code, const QString& password, int mode) {
        signInWith(code, password, mode);
        window->startupHooks().chooseCustomer = [](const QStringList&) {
            return QStringLiteral("120.01.001");
        };
        window->resize(1800, 900);
        window->show();
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
        // Files to save into are offered, never written.
        if (auto* search = window_test::searchPageOf(*window))
            search->chooseExcelFile = [this](QWidget*, const QString&) {
                ++fileChoices;
                return QString();
            };
        if (auto* basket = window_test::basketPageOf(*window))
            basket->chooseExcelFile = [this](QWidget*, const QString&) {
                ++fileChoices;
                return QString();
            };
        for (auto* page : window->findChildren<pages::ui::DeclaredPage*>())
            page->chooseExcelFile = [this](QWidget*, const QString&) {
                ++fileChoices;
                return QString();
            };
    }

    // What using a control changed that a user would notice.
    struct Trace {
        int dialogs, messages, questions, files, urls;
        QString clipboard, page;
        bool operator==(const Trace&) const = default;
    };
    Trace trace(const DialogCloser& dialogs, const UrlCatcher& urls) const {
        return {dialogs.closed,
                static_cast<int>(interaction.messages.size()),
                static_cast<int>(interaction.questions.size()),
                fileChoices,
                urls.opened,
                QApplication::clipboard()->text(),
                window->pages().currentPageName()};
    }

    // Uses the control and expects some effect.
    void expectEffect(const QString& what, const std::function<void()>& use) {
        SCOPED_TRACE(what.toStdString());
        UrlCatcher urls;
        DialogCloser dialogs;
        QApplication::clipboard()->setText(QStringLiteral("-"));
        const Trace before = trace(dialogs, urls);
        use();
        QTest::qWait(30); // a dialog opened from the event loop is caught too
        EXPECT_FALSE(trace(dialogs, urls) == before) << "nothing happened";
        ++used;
    }

    // Every visible, enabled entry of a grid menu, with the grid's first row focused.
    void useMenu(QMenu* menu, grid::ui::GridView* grid, const QString& where) {
        if (grid && grid->rowCount() > 0)
            grid->setCurrentRow(0);
        for (QAction* entry : menu->actions()) {
            if (entry->isSeparator() || !entry->isVisible() || !entry->isEnabled())
                continue;
            grid->tableView()->setFocus();
            if (entry->objectName() == QLatin1String("mmMuadilleriniGoster")) {
                useEquivalents(entry, grid);
                continue;
            }
            expectEffect(where + QStringLiteral(" / ") + entry->text(),
                         [entry] { entry->trigger(); });
        }
    }

    // "Muadillerini Göster" on a row that has equivalents: their dialog opens (sites with the
    // separate window) or the grid lists the row's group.
    void useEquivalents(QAction* entry, grid::ui::GridView* grid) {
        SCOPED_TRACE("Muadillerini Göster");
        const auto rows = [grid] { return grid->recordSet(); };
        int row = -1;
        for (int r = 0; r < rows().size() && row < 0; ++r) {
            if (rows().value(r, QStringLiteral("muadil")).toInt() > 0)
                row = r;
        }
        ASSERT_GE(row, 0) << "a row with equivalents";
        grid->setCurrentRow(row);
        const QString group = rows().value(row, QStringLiteral("muadil_kod")).toString();
        DialogCloser dialogs;
        entry->trigger();
        QTest::qWait(30);
        bool listed = grid->rowCount() > 1;
        for (int r = 0; r < rows().size(); ++r)
            listed = listed && rows().value(r, QStringLiteral("muadil_kod")).toString() == group;
        EXPECT_TRUE(dialogs.closed > 0 || listed) << "nothing happened";
        ++used;
    }

    int fileChoices = 0;
    int used = 0;
};

TEST_P(NoDeadControlsTest, EveryVisibleControlOfEveryRoleDoesSomething) {
    struct Role {
        const char* name;
        const char* code;
        const char* password;
        int mode;
    };
    for (const Role& role : {Role{"customer", "120.01.001", "bayi1", kCustomerSignIn},
                             Role{"representative", "P01", "plasiyer1", kRepresentativeSignIn},
                             Role{"office", "OFIS", "ofis1", kRepresentativeSignIn}}) {
        SCOPED_TRACE(role.name);
        createWindow();
        signInAs(QString::fromLatin1(role.code), QString::fromLatin1(role.password), role.mode);
        if (HasFatalFailure())
            return;
        used = 0;
        MainToolbar& toolbar = window->toolbar();
        MainPages& pages = window->pages();

        // Page buttons and the tabs of their pages: each shows a page with content.
        for (const PageButtonSpec& spec : pageButtons()) {
            QToolButton* button = toolbar.button(QString::fromLatin1(spec.button));
            if (!button->isVisible())
                continue;
            const QString page = QString::fromLatin1(spec.page);
            // From another page, so that the press has something to change.
            toolbar.press(page == QLatin1String("tabArama") ? PageButton::Sepet
                                                            : PageButton::Arama);
            expectEffect(QString::fromLatin1(spec.button),
                         [button] { QTest::mouseClick(button, Qt::LeftButton); });
            EXPECT_EQ(pages.currentPageName(), page) << spec.button;
            EXPECT_TRUE(pages.hasContent(page)) << spec.button;
            if (QTabWidget* inner = pages.innerPages(page)) {
                for (int i = 0; i < inner->count(); ++i) {
                    if (!inner->isTabVisible(i))
                        continue;
                    inner->setCurrentIndex(i);
                    EXPECT_FALSE(inner->widget(i)->findChildren<QWidget*>().isEmpty())
                        << inner->widget(i)->objectName().toStdString();
                }
            }
        }

        // Toolbar commands other than the page buttons.
        for (QToolBar* bar : {toolbar.mainBar(), toolbar.sideBar()}) {
            for (QAction* act : bar->actions()) {
                if (!act->isVisible() || act->isCheckable() || act->objectName().isEmpty())
                    continue;
                expectEffect(act->objectName(), [act] { act->trigger(); });
            }
        }

        // The grid menus of the pages with rows.
        catalogue::ui::SearchPage* search = window_test::searchPageOf(*window);
        window->showPage(QStringLiteral("tabArama"), {}, QStringLiteral("btnArama"));
        QTest::keyClicks(search->panel()->quickSearch(), QStringLiteral("a"));
        QTest::mouseClick(search->panel()->findButton(), Qt::LeftButton);
        ASSERT_GT(search->grid()->rowCount(), 0);
        useMenu(search->contextMenu(), search->grid(), QStringLiteral("pmArama"));

        basket::ui::BasketPage* basket = window_test::basketPageOf(*window);
        window->showPage(QStringLiteral("tabSepet"), {}, QStringLiteral("btnSepet"));
        if (basket->grid()->rowCount() > 0)
            useMenu(basket->contextMenu(), basket->grid(), QStringLiteral("pmSepet"));

        if (role.mode == kRepresentativeSignIn) {
            window->showPage(QStringLiteral("tabPlasiyer"), QStringLiteral("tabAramaSorgulama"),
                             QStringLiteral("btnPlasiyer"));
            auto* log = pages.page(QStringLiteral("tabAramaSorgulama"))
                            ->findChild<pages::ui::DeclaredPage*>();
            ASSERT_NE(log, nullptr);
            log->run();
            if (log->grid()->rowCount() > 0)
                useMenu(log->contextMenu(), log->grid(), QStringLiteral("grdAramaSorgulama"));
        }
        if (user.KullaniciTipi == kOfficeUser) {
            orders::ui::ApprovalPage* approval = window_test::approvalPageOf(*window);
            window->showPage(QStringLiteral("tabSatisDestek"), QStringLiteral("tabSiparisOnay"),
                             QStringLiteral("btnSatisDestek"));
            ASSERT_GT(approval->grid()->rowCount(), 0);
            // "Netsis'e Aktar ve Yazdır" asks first; "Hayır" leaves the orders as they are.
            useMenu(approval->contextMenu(), approval->grid(), QStringLiteral("pmSiparisOnay"));
        }
        EXPECT_GT(used, 5);
        // TRELVANTO_SHOTS names a folder for a picture of each role's window, to look at.
        if (const QString shots = qEnvironmentVariable("TRELVANTO_SHOTS"); !shots.isEmpty()) {
            window->showPage(QStringLiteral("tabArama"), {}, QStringLiteral("btnArama"));
            window->grab().save(QDir(shots).filePath(
                QStringLiteral("main-%1.png").arg(QString::fromLatin1(role.name))));
            if (role.mode == kRepresentativeSignIn) {
                window->showPage(QStringLiteral("tabPlasiyer"), QStringLiteral("tabAramaSorgulama"),
                                 QStringLiteral("btnPlasiyer"));
                window->grab().save(QDir(shots).filePath(
                    QStringLiteral("plasiyer-%1.png").arg(QString::fromLatin1(role.name))));
            }
        }
        interaction.answers = {};
        window->close();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, NoDeadControlsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::mainwindow_test

#include "NoDeadControlsTest.moc"
