#include "common/ui/Dimmer.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using trelvanto::ui::DimScope;
using trelvanto::ui::TFormArkaplan;

TEST(Dimmer, ShowsBorderlessMaximisedBlackAtOneHundredOf255) {
    QWidget main;
    main.show();
    TFormArkaplan dimmer(&main);
    EXPECT_TRUE(dimmer.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(dimmer.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << "dialogs that are not stay-on-top must still show above it";
    EXPECT_EQ(qRound(dimmer.windowOpacity() * 255), 100);

    dimmer.showBehind();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dimmer));
    EXPECT_TRUE(dimmer.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(dimmer.geometry(), main.screen()->availableGeometry());
    const QImage shot = dimmer.grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::black));

    dimmer.hide();
    EXPECT_FALSE(dimmer.isVisible());
}

TEST(Dimmer, NestedScopesDimUntilTheOutermostEndsAlsoOnAnException) {
    TFormArkaplan dimmer;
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
    DimScope none(nullptr);
}
