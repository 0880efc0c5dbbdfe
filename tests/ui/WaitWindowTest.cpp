#include "common/ui/WaitWindow.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using trelvanto::ui::TfrmPreloader;
using trelvanto::ui::WaitScope;

TEST(WaitWindow, IsABorderlessStayOnTopWindowReadingLutfenBekleyin) {
    TfrmPreloader window;
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const auto labels = window.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->objectName(), QStringLiteral("lblBekleyin"));
    EXPECT_EQ(labels.front()->text(), QStringLiteral("Lütfen Bekleyin..."));
}

TEST(WaitWindow, ScopeShowsItAtOnceAndHidesItAfterwardsAlsoOnAnException) {
    TfrmPreloader window;
    {
        WaitScope wait(&window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 0)) << "painted before the work starts";
    }
    EXPECT_FALSE(window.isVisible());

    EXPECT_THROW(
        {
            WaitScope wait(&window);
            throw std::runtime_error("bağlantı koptu");
        },
        std::runtime_error);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.waitDepth(), 0);
}

TEST(WaitWindow, NestedScopesKeepItUntilTheOutermostEnds) {
    TfrmPreloader window;
    {
        WaitScope outer(&window);
        {
            WaitScope inner(&window);
            EXPECT_TRUE(window.isVisible());
        }
        EXPECT_TRUE(window.isVisible()) << "the outer command is still working";
    }
    EXPECT_FALSE(window.isVisible());
    // An unmatched end does not drive the count below zero.
    window.endWait();
    WaitScope again(&window);
    EXPECT_TRUE(window.isVisible());
}

TEST(WaitWindow, CentresOverItsParentWindow) {
    QWidget main;
    main.setGeometry(100, 80, 900, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TfrmPreloader window(&main);
    WaitScope wait(&window);
    EXPECT_LE((window.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(),
              2);
}

TEST(WaitWindow, ScopeSurvivesAWindowThatIsGoneOrMissing) {
    auto window = std::make_unique<TfrmPreloader>();
    WaitScope wait(window.get());
    window.reset();
    WaitScope none(nullptr);
}
