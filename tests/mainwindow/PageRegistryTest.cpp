// The page registry: a page added to the window's list plugs into the window without the window
// knowing it — its content shows its tab and page button, and the window's events reach it.
#include "MainWindowFixture.h"
#include "signin_ui/WindowPages.h"

#include <QTest>
#include <QToolButton>

namespace trelvanto::mainwindow_test {
namespace {

using namespace trelvanto::shell;

class PageRegistryTest : public MainWindowTest {
protected:
    // A window with a recording page on "Bugün Giren Ürünler" of the page "Stok"; `alone`: the
    // window's own pages left out.
    void addRecordingPage(bool alone = false) {
        onlyAddedPages = alone;
        addPages = [this](PageRegistry& registry, WindowContext& context) {
            registry.add<window_test::RecordingPage>(context, QStringLiteral("tabBugunGiren"),
                                                     events);
        };
        createWindow();
    }

    QStringList events;
};

TEST_P(PageRegistryTest, WithoutContentThePageAndItsButtonStayHidden) {
    addRecordingPage(true);
    window->show();
    EXPECT_FALSE(window->pages().hasContent(QStringLiteral("tabSdBaBs")));
    window->pages().setInnerPageVisible(QStringLiteral("tabSdBaBs"), true);
    EXPECT_FALSE(window->pages().isInnerPageVisible(QStringLiteral("tabSdBaBs")));
    EXPECT_FALSE(window->toolbar().isButtonVisible(QStringLiteral("btnSatisDestek")));

    // Switching to a page without content changes nothing.
    window->showPage(QStringLiteral("tabStok"), QStringLiteral("tabBugunGiren"),
                     QStringLiteral("btnStok"));
    window->showPage(QStringLiteral("tabSatisDestek"), QStringLiteral("tabSdBaBs"),
                     QStringLiteral("btnSatisDestek"));
    EXPECT_EQ(window->pages().currentPageName(), QStringLiteral("tabStok"));
    EXPECT_EQ(window->pages().currentInnerPageName(QStringLiteral("tabStok")),
              QStringLiteral("tabBugunGiren"));
    EXPECT_TRUE(child<QToolButton>("btnStok")->isChecked());
}

TEST_P(PageRegistryTest, AnAddedPageShowsAndHearsTheWindow) {
    addRecordingPage();
    window->show();
    EXPECT_EQ(events, QStringList{QStringLiteral("install")});
    MainPages& pages = window->pages();
    EXPECT_TRUE(window->toolbar().isButtonVisible(QStringLiteral("btnStok")));
    EXPECT_TRUE(pages.isInnerPageVisible(QStringLiteral("tabBugunGiren")));
    EXPECT_EQ(pages.currentInnerPageName(QStringLiteral("tabStok")),
              QStringLiteral("tabBugunGiren"));

    // Before the session opens no page hears that it is shown.
    events.clear();
    QTest::mouseClick(window->toolbar().button(QStringLiteral("btnStok")), Qt::LeftButton);
    EXPECT_EQ(pages.currentPageName(), QStringLiteral("tabStok"));
    EXPECT_TRUE(events.isEmpty());

    session.GirisYapildi = true;
    QTest::mouseClick(window->toolbar().button(QStringLiteral("btnArama")), Qt::LeftButton);
    QTest::mouseClick(window->toolbar().button(QStringLiteral("btnStok")), Qt::LeftButton);
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("shown:tabArama"), QStringLiteral("shown:tabStok")}));

    // The start-up's steps and questions, settings and rights reach every page.
    events.clear();
    window->runFeatureStep(FeatureStep::GridCaptions);
    window->runFeatureStep(FeatureStep::ChequeWarning);
    EXPECT_FALSE(window->askFeatures(FeatureQuestion::SpecialAgingFlagged));
    window->applySiteSettings(MainWindowSettings{});
    window->applyRights(std::nullopt);
    EXPECT_EQ(events, (QStringList{QStringLiteral("gridCaptions"), QStringLiteral("chequeWarning"),
                                   QStringLiteral("specialAgingFlagged"),
                                   QStringLiteral("settings"), QStringLiteral("no rights")}));

    // A customer change with the page in view: it refreshes, the search page does not.
    events.clear();
    addCustomer({});
    user.MusteriYukle(*db, QStringLiteral("120.01.005"));
    EXPECT_EQ(events, QStringList{QStringLiteral("customer:tabStok")});

    // The shutdown lets it keep its state.
    events.clear();
    session.GirisYapildi = false;
    ASSERT_TRUE(window->close());
    EXPECT_EQ(events, QStringList{QStringLiteral("closing")});
}

INSTANTIATE_TEST_SUITE_P(SQLite, PageRegistryTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());

} // namespace
} // namespace trelvanto::mainwindow_test
