/*
 * Places the follow list and the order lists in the main window and runs the follow-list check.
 * The constructor creates the four list pages and the control page, forwarding their signals as
 * this page's own; install then places them, hooks inner-tab changes to a reload, and connects the
 * hourly timer and the toolbar command. A timer tick while a modal dialog is open starts
 * idleWait_, which retries each second until no modal dialog is active, then runs checkFollowList.
 * checking_ and the stopped hourly timer keep a check from starting while another is showing its
 * dialog.
 */
#include "basket/ui/TrackingWindowPage.h"

#include "basket/FollowList.h"
#include "basket/OrderLists.h"
#include "basket/ui/FollowListDialogs.h"
#include "basket/ui/FollowListPage.h"
#include "basket/ui/OrderListPages.h"
#include "catalogue/layout/GridValues.h"
#include "catalogue/ui/SearchPage.h"
#include "common/Clock.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ProgramUser.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>

namespace trelvanto::basket::ui {

namespace {

// Page names used when installing the pages and when matching the current page and inner page.
const QString kOrderPage = QStringLiteral("tabSiparis");
const QString kWaitingPage = QStringLiteral("tabOnaylanmamisSiparis");
const QString kTransferredPage = QStringLiteral("tabOnaylanmisSiparis");
const QString kFollowPage = QStringLiteral("tabTakipListesi");
const QString kBalancePage = QStringLiteral("tab_SiparisBakiye");

// While a modal dialog is open the hourly check looks again this often.
constexpr int kIdleWaitMs = 1000;

} // namespace

TrackingWindowPage::TrackingWindowPage(shell::WindowContext& context,
                                       catalogue::ui::SearchPage& searchPage)
    : context_(context), search_(searchPage) {
    // Each call builds a new TrackingServices; the site is read through a lambda so each use gets
    // the current connection, and errors go to report.
    const auto services = [this, &context]() {
        return TrackingServices{[&context]() { return context.site(); }, context.user,
                                context.interaction, context.clock,
                                [this](const std::exception& error) { report(error); }};
    };
    followList_ = new FollowListPage(services());
    waiting_ = new OrderListPage(OrderListKind::Waiting, services());
    transferred_ = new OrderListPage(OrderListKind::Transferred, services());
    balances_ = new OrderBalancesPage(services());
    shell::PageHost& host = context.host;
    // The control page receives today's date once, when this page is constructed.
    control_ = new pages::ui::DeclaredPage(
        followListControlPage(),
        {[&context]() { return context.site(); }, context.user,
         [&host](const std::exception& error) { host.reportError(error); }, context.clock.today()});

    connect(followList_, &FollowListPage::addToBasketRequested, this,
            &TrackingWindowPage::addToBasketRequested);
    for (OrderListPage* list : {waiting_, transferred_})
        connect(list, &OrderListPage::basketChanged, this, &TrackingWindowPage::basketChanged);
    connect(balances_, &OrderBalancesPage::basketChanged, this, &TrackingWindowPage::basketChanged);
    connect(balances_, &OrderBalancesPage::followListRequested, this,
            &TrackingWindowPage::addToFollowList);
    connect(balances_, &OrderBalancesPage::equivalentsRequested, this,
            &TrackingWindowPage::equivalentsRequested);

    // A QTimer repeats by default, so once started idleWait_ fires every kIdleWaitMs until
    // stopped.
    idleWait_ = new QTimer(this);
    idleWait_->setObjectName(QStringLiteral("tmrTakipListesiBekle"));
    idleWait_->setInterval(kIdleWaitMs);
    connect(idleWait_, &QTimer::timeout, this, &TrackingWindowPage::timerFired);
}

void TrackingWindowPage::install() {
    shell::MainPages& pages = context_.pages;
    pages.install(kWaitingPage, waiting_);
    pages.install(kTransferredPage, transferred_);
    pages.install(kFollowPage, followList_);
    pages.install(kBalancePage, balances_);
    pages.install(control_->spec().page, control_);
    // The lists load when their inner page comes into view, also between inner pages.
    if (QTabWidget* inner = pages.innerPages(kOrderPage))
        connect(inner, &QTabWidget::currentChanged, this, [this] {
            // The inner tab can change while another main page is shown; the reload happens only
            // when the order page is current.
            if (context_.pages.currentPageName() == kOrderPage)
                pageShown(kOrderPage);
        });

    // Later code checks timer_ for null before stopping or starting it.
    timer_ = context_.timers.provide(shell::MainTimer::TakipListesi);
    connect(timer_, &QTimer::timeout, this, &TrackingWindowPage::timerFired);
    QAction* check = context_.toolbar.provide(shell::Command::TakipListesiDenetle);
    connect(check, &QAction::triggered, this, &TrackingWindowPage::checkFollowList);
}

void TrackingWindowPage::runStartupStep(shell::FeatureStep step) {
    // The balance list's hint of "3ARA" is the catalogue's stock legend text, known once the
    // catalogue's captions and the brand's profile are in.
    if (step == shell::FeatureStep::GridCaptions ||
        step == shell::FeatureStep::BrandGridAdjustments)
        balances_->setStatusLegendText(
            catalogue::layout::legendPanels(search_.gridLayout(), context_.properties).statusText);
}

bool TrackingWindowPage::answer(shell::FeatureQuestion question) {
    // Any other question is answered false; this one resets the dates and reloads before reporting
    // whether rows came back.
    if (question != shell::FeatureQuestion::OrderBalancesHaveRows)
        return false;
    balances_->resetDates();
    balances_->reload();
    return !balances_->rows().isEmpty();
}

bool TrackingWindowPage::refreshForCustomer(const QString& pageInView) {
    // Returning false leaves other pages to handle a page other than the order page.
    if (pageInView != kOrderPage)
        return false;
    reloadInnerPage(context_.pages.currentInnerPageName(kOrderPage));
    return true;
}

void TrackingWindowPage::pageShown(const QString& pageName) {
    // Nothing loads before sign-in, even when the order page is shown.
    if (pageName == kOrderPage && context_.session.GirisYapildi)
        reloadInnerPage(context_.pages.currentInnerPageName(kOrderPage));
}

void TrackingWindowPage::reloadInnerPage(const QString& innerPage) {
    // An inner-page name matching none of the four lists reloads nothing.
    if (innerPage == kWaitingPage)
        waiting_->reload();
    else if (innerPage == kTransferredPage)
        transferred_->reload();
    else if (innerPage == kFollowPage)
        followList_->reload();
    else if (innerPage == kBalancePage)
        balances_->reload();
}

void TrackingWindowPage::closing() {
    // Stopping the wait keeps a pending check from running while the window closes.
    idleWait_->stop();
}

void TrackingWindowPage::addRowToFollowList(const db::Row& row) {
    // A missing field gives an empty string; an empty stock code then makes addToFollowList return
    // without opening the dialog.
    const auto text = [&row](const char* field) {
        const QString name = QString::fromLatin1(field);
        return row.contains(name) ? row.text(name) : QString();
    };
    addToFollowList(text(follow::StokKodu), text(follow::StokAdi));
}

void TrackingWindowPage::addToFollowList(const QString& stokKodu, const QString& stokAdi) {
    db::Database* site = context_.site();
    if (!site || stokKodu.isEmpty())
        return;
    FollowListAddDialog dialog(
        *site, context_.interaction, context_.user.CariKodu, stokKodu, stokAdi,
        [this](const std::exception& error) { report(error); }, context_.host.dialogParent());
    dialog.exec();
    // Only a visible list reloads here; a hidden one reloads when pageShown reaches it.
    if (followList_->isVisible())
        followList_->reload();
}

void TrackingWindowPage::timerFired() {
    // A dialog the user works in is never interrupted: wait for the moment none is open.
    if (QApplication::activeModalWidget()) {
        // Starting only when inactive keeps the one-second wait from being restarted by repeated
        // ticks.
        if (!idleWait_->isActive())
            idleWait_->start();
        return;
    }
    idleWait_->stop();
    checkFollowList();
}

void TrackingWindowPage::checkFollowList() {
    // A check by hand does the work an hourly one was waiting to do.
    idleWait_->stop();
    db::Database* site = context_.site();
    // The dialog's exec runs a nested event loop in which the command or a timer can call this
    // again; checking_ makes that call return at once.
    if (checking_ || !site || !context_.session.GirisYapildi)
        return;
    checking_ = true;
    // The hourly timer is stopped while the arrivals are fetched and shown, so no tick arrives
    // during the dialog.
    if (timer_)
        timer_->stop();
    db::RecordSet arrivals;
    try {
        arrivals = followArrivals(*site, context_.user.CariKodu);
    } catch (const std::exception&) {
        // The check is a background courtesy: a failure shows nothing (the timer stays off).
        checking_ = false;
        return;
    }
    if (!arrivals.isEmpty()) {
        FollowListArrivalsDialog dialog(
            *site, context_.user, context_.interaction, std::move(arrivals),
            [this](const std::exception& error) { report(error); }, context_.host.dialogParent());
        connect(&dialog, &FollowListArrivalsDialog::basketChanged, this,
                &TrackingWindowPage::basketChanged);
        dialog.exec();
        if (followList_->isVisible())
            followList_->reload();
    }
    // The timer restarts only if the session is still signed in after the dialog closes.
    if (timer_ && context_.session.GirisYapildi)
        timer_->start();
    checking_ = false;
}

void TrackingWindowPage::report(const std::exception& error) {
    context_.host.reportError(error);
}

} // namespace trelvanto::basket::ui
