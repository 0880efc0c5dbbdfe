/*
 * Checks TfrmPreloader, the borderless stay-on-top "Lütfen Bekleyin..." window, and WaitScope,
 * which begins a wait on construction and ends it on destruction. Waits nest through waitDepth():
 * the window shows when a wait begins and hides only when the outermost wait ends, and endWait
 * never drives the depth below zero. While a wait is open, other windows the user can work in hide
 * the wait window, and it stays hidden until the next begin even though the depth is unchanged.
 * Scopes must cope with a null window and with one destroyed before the scope ends.
 */
#include "common/ui/WaitWindow.h"
#include "common/ui/Dimmer.h"
#include "erp/ui/DocumentPreview.h"
#include "ui/ModalDriver.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using trelvanto::ui::TFormArkaplan;
using trelvanto::ui::TfrmPreloader;
using trelvanto::ui::WaitScope;

TEST(WaitWindow, IsABorderlessStayOnTopWindowReadingLutfenBekleyin) {
    TfrmPreloader window;
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const auto labels = window.findChildren<QLabel*>();
    // The window must hold exactly one label, so any extra text or picture added later fails here.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->objectName(), QStringLiteral("lblBekleyin"));
    EXPECT_EQ(labels.front()->text(), QStringLiteral("Lütfen Bekleyin..."));
}

TEST(WaitWindow, ScopeShowsItAtOnceAndHidesItAfterwardsAlsoOnAnException) {
    TfrmPreloader window;
    {
        WaitScope wait(&window);
        EXPECT_TRUE(window.isVisible());
        // A timeout of zero means the window must already be exposed when the scope's constructor
        // returns, not merely after events have been processed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 0)) << "painted before the work starts";
    }
    EXPECT_FALSE(window.isVisible());

    // The throw ends the scope during unwinding; the window must hide and the depth return to
    // zero.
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
        // After the inner scope ends the depth is back to one, so the window stays shown.
        EXPECT_TRUE(window.isVisible()) << "the outer command is still working";
    }
    EXPECT_FALSE(window.isVisible());
    // An unmatched end does not drive the count below zero.
    window.endWait();
    // Had the stray endWait taken the depth to minus one, this begin would only bring it to zero
    // and the window would stay hidden.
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
    // A distance of up to two pixels between the centres absorbs rounding when an odd difference
    // in size is halved.
    EXPECT_LE((window.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(),
              2);
}

TEST(WaitWindow, ScopeSurvivesAWindowThatIsGoneOrMissing) {
    auto window = std::make_unique<TfrmPreloader>();
    WaitScope wait(window.get());
    // The window is destroyed while the scope still refers to it; the scope's destructor, run at
    // the end of the test, must not touch it.
    window.reset();
    WaitScope none(nullptr);
}

TEST(WaitWindow, ThePrintPreviewOfATransferHidesItUntilTheNextBegin) {
    QWidget main;
    main.setGeometry(100, 80, 900, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TfrmPreloader window(&main);
    // The transfer's scope stays open for the whole test, so the depth is one from here on unless
    // something else begins or ends a wait.
    WaitScope transfer(&window);
    QDir().mkpath(QStringLiteral("/tmp/shots"));
    window.grab().save(QStringLiteral("/tmp/shots/wait-window.png"));

    // A minimal document, only a title and a number, is enough for the preview to open.
    trelvanto::erp::PrintedDocument order;
    order.title = QStringLiteral("SİPARİŞ");
    order.number = QStringLiteral("A00000000000042");
    bool waitShownOverPreview = true;
    trelvanto::testing::ModalDriver closePreview([&](QDialog& preview) {
        EXPECT_EQ(preview.objectName(), QStringLiteral("frmBaskiOnizleme"));
        // Records whether the wait window was visible while the preview was up; the check is made
        // after the modal loop returns.
        waitShownOverPreview = window.isVisible();
        preview.reject();
    });
    trelvanto::erp::ui::DocumentPreview::showPreview(order, &main);
    ASSERT_TRUE(closePreview.ran());
    EXPECT_FALSE(waitShownOverPreview);
    EXPECT_FALSE(window.isVisible()) << "not back when the preview closes";
    // The preview hid the window without ending a wait: the depth is still the transfer's one.
    EXPECT_EQ(window.waitDepth(), 1) << "the transfer is still running";
    {
        // A new begin shows the window again; when this inner scope ends, the depth falls back to
        // one and the window stays shown.
        WaitScope nextStep(&window);
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_TRUE(window.isVisible()) << "the transfer goes on";
}

TEST(WaitWindow, OnlyWindowsTheUserWorksInHideIt) {
    QWidget main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    using Open = std::function<std::unique_ptr<QWidget>()>;
    // Each case opens one kind of widget while a wait is open and says whether it must hide the
    // wait window; the widget is returned so it stays open until the iteration ends.
    const struct {
        const char* what;
        Open open;
        bool hides;
    } cases[] = {
        {"a message",
         [&] {
             auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Uyarı"),
                                                      QStringLiteral("Bağlantı koptu"),
                                                      QMessageBox::Ok, &main);
             // open() shows the message box window-modally without entering a nested event loop,
             // so the test goes on while it is up.
             box->open();
             return box;
         },
         true},
        {"a modeless dialog",
         [&] {
             auto dialog = std::make_unique<QDialog>(&main);
             dialog->show();
             return dialog;
         },
         true},
        {"a window of its own",
         [] {
             auto other = std::make_unique<QWidget>();
             other->show();
             return other;
         },
         true},
        {"a control appearing in the main window",
         [&] {
             // A child of the main window is not a window of its own and must not hide the wait
             // window.
             auto label = std::make_unique<QLabel>(QStringLiteral("Yükleniyor"), &main);
             label->show();
             return label;
         },
         false},
        {"a tooltip",
         [] {
             // A tooltip-type top-level window must not count as a window the user works in.
             auto tip = std::make_unique<QLabel>(QStringLiteral("ipucu"), nullptr, Qt::ToolTip);
             tip->show();
             return tip;
         },
         false},
        {"the dimmer",
         [&] {
             // The lambda reports translucency as available, so beginDim actually shows the cover;
             // the dim is begun directly rather than through a DimScope.
             auto dimmer = std::make_unique<TFormArkaplan>(&main, [] { return true; });
             dimmer->beginDim();
             EXPECT_TRUE(dimmer->isVisible());
             // Converted to a QWidget pointer so the lambda's return type matches the table's Open
             // type.
             return std::unique_ptr<QWidget>(std::move(dimmer));
         },
         false},
    };
    TfrmPreloader window(&main);
    for (const auto& c : cases) {
        // Each iteration opens a fresh scope; opened is declared after wait, so the opened widget
        // is destroyed first and then the scope ends.
        WaitScope wait(&window);
        ASSERT_TRUE(window.isVisible()) << c.what;
        const std::unique_ptr<QWidget> opened = c.open();
        EXPECT_EQ(window.isVisible(), !c.hides) << c.what;
    }
    // Every iteration's scope has ended, so the depth is zero and the window hidden.
    EXPECT_FALSE(window.isVisible());
}
