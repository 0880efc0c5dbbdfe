/*
 * Checks TFormArkaplan, the black cover laid over a main window while a dialog is open, and
 * DimScope, which begins a dim on construction and ends it on destruction. The dimmer takes a
 * function that reports whether translucent windows can be shown; tests pass translucent or
 * opaqueOnly to fix that answer, or omit it to use the platform's own. Dims nest through a depth
 * count: the cover shows while the depth is above zero, follows its window's geometry and
 * visibility, and stays hidden whenever translucency is unavailable or there is no window. The
 * fixture shows a main window smaller than the screen before each test.
 */
#include "common/ui/Dimmer.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using trelvanto::ui::DimScope;
using trelvanto::ui::TFormArkaplan;

namespace {

// Availability check for tests that need the cover to actually appear.
bool translucent() {
    return true;
}

// Availability check that reports no translucency, so the dimmer must stay hidden.
bool opaqueOnly() {
    return false;
}

// A main window well inside the screen, so covering it differs from covering the screen.
class DimmerTest : public ::testing::Test {
protected:
    // The window is placed well inside the screen; the ASSERT on the last line makes sure a cover
    // sized to the screen could not pass for one sized to the window.
    void SetUp() override {
        main.setGeometry(120, 90, 640, 400);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_NE(main.frameGeometry(), main.screen()->availableGeometry());
    }

    QWidget main;
};

} // namespace

TEST_F(DimmerTest, CoversItsMainWindowAndFollowsIt) {
    TFormArkaplan dimmer(&main, &translucent);
    EXPECT_TRUE(dimmer.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(dimmer.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << "dialogs that are not stay-on-top must still show above it";
    // Opacity is compared in 0–255 steps after rounding, so 100 means an opacity of about 0.39
    // rather than an exact float match.
    EXPECT_EQ(qRound(dimmer.windowOpacity() * 255), 100);

    DimScope dim(&dimmer);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dimmer));
    EXPECT_FALSE(dimmer.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(dimmer.geometry(), main.frameGeometry()) << "the window, never the screen";
    const QImage shot = dimmer.grab().toImage();
    // The middle pixel of the grab must be pure black: the cover paints black and the opacity is
    // applied by the window system, not in the grab.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::black));
    QDir().mkpath(QStringLiteral("/tmp/shots"));
    shot.save(QStringLiteral("/tmp/shots/dimmer.png"));

    // Moving and resizing the main window must move the cover with it without any new dim being
    // begun.
    main.setGeometry(200, 150, 500, 300);
    EXPECT_EQ(dimmer.geometry(), main.frameGeometry()) << "moved and resized with its window";

    // Minimising hides the cover; restoring shows it again at the restored geometry because the
    // dim scope is still open.
    main.showMinimized();
    EXPECT_FALSE(dimmer.isVisible()) << "nothing to dim while the window is minimised";
    main.showNormal();
    EXPECT_TRUE(dimmer.isVisible());
    EXPECT_EQ(dimmer.geometry(), main.frameGeometry());

    // Hiding the window hides the cover, and showing it again brings the cover back while the
    // depth is still one.
    main.hide();
    EXPECT_FALSE(dimmer.isVisible());
    main.show();
    EXPECT_TRUE(dimmer.isVisible()) << "the dialog is still open";
}

TEST_F(DimmerTest, NothingIsDimmedWhereWindowsCannotBeTranslucent) {
    // Without compositing an opacity is ignored: the cover would be solid black.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // The offscreen platform used for these runs must report no translucency, so the dimmer built
    // without an availability function hides too.
    EXPECT_FALSE(TFormArkaplan::translucentWindowsAvailable());

    TFormArkaplan onThisPlatform(&main);
    TFormArkaplan opaque(&main, &opaqueOnly);
    TFormArkaplan withoutWindow(nullptr, &translucent);
    // The three dimmers cover the three ways of being unable to dim: the platform's answer, an
    // explicit false, and a null window.
    for (TFormArkaplan* dimmer : {&onThisPlatform, &opaque, &withoutWindow}) {
        DimScope dim(dimmer);
        EXPECT_FALSE(dimmer->isVisible());
        EXPECT_EQ(dimmer->dimDepth(), 1) << "the count still pairs begins and ends";
        // Moving, hiding and reshowing the window must not make a dimmer that refused to show
        // appear after all.
        main.setGeometry(130, 100, 600, 380);
        main.hide();
        main.show();
        EXPECT_FALSE(dimmer->isVisible()) << "nor when its window moves or comes back";
    }
}

// The throw runs both scope destructors during unwinding; afterwards the depth must be back to
// zero and the cover hidden.
TEST_F(DimmerTest, NestedScopesDimUntilTheOutermostEndsAlsoOnAnException) {
    TFormArkaplan dimmer(&main, &translucent);
    EXPECT_THROW(
        {
            DimScope outer(&dimmer);
            {
                DimScope inner(&dimmer);
                EXPECT_TRUE(dimmer.isVisible());
            }
            EXPECT_TRUE(dimmer.isVisible()) << "the outer dialog is still open";
            throw std::runtime_error("iptal");
        },
        std::runtime_error);
    EXPECT_FALSE(dimmer.isVisible());
    EXPECT_EQ(dimmer.dimDepth(), 0);
    // Reshowing the window after the depth reached zero must not show the cover again.
    main.hide();
    main.show();
    EXPECT_FALSE(dimmer.isVisible()) << "its window coming back does not bring it back";
    // A scope over a null dimmer must be constructed and destroyed without touching anything.
    DimScope none(nullptr);
}
