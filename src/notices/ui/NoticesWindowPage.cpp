/*
 * Connects the notices features to the main window: the two top banners, the footer strip, the
 * scrolling text bar, the representative notice page, announcements, pending-order alerts and the
 * request form. The constructor builds parentless widgets; install() must follow, placing them,
 * taking the shared timers and connecting every signal, and applySiteSettings() then switches
 * features on. Each strip's timer tick drives its StripRotation; a StartFetch tick stops that
 * timer and hands the kind to StripFetcher, whose queued fetched signal reaches stripFetched(),
 * which refills the rotation and restarts the timer. closing() switches the strips and the
 * scrolling text off.
 */
#include "notices/ui/NoticesWindowPage.h"

#include "common/Interaction.h"
#include "common/ui/WebLinkOpener.h"
#include "db/Database.h"
#include "grid/ui/GridView.h"
#include "notices/NoticeAudience.h"
#include "notices/NoticeMessages.h"
#include "notices/NotificationSound.h"
#include "notices/StripClick.h"
#include "notices/StripFetcher.h"
#include "notices/ui/AnnouncementWindow.h"
#include "notices/ui/Marquee.h"
#include "notices/ui/NotificationPlayer.h"
#include "notices/ui/PopupMessage.h"
#include "notices/ui/RepresentativeNoticePage.h"
#include "notices/ui/RequestDialog.h"
#include "notices/ui/StripPicture.h"
#include "notices/ui/Strips.h"
#include "orders/ui/ApprovalPage.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace trelvanto::notices::ui {

namespace {

const QString kSearchPage = QStringLiteral("tabArama");
const QString kResultPage = QStringLiteral("tabStokListesi");
const QString kNoticePage = QStringLiteral("tabPlsBildirim");
const QString kSupportPage = QStringLiteral("tabSatisDestek");
const QString kApprovalPage = QStringLiteral("tabSiparisOnay");
const QString kSupportButton = QStringLiteral("btnSatisDestek");

// Uses the enum value directly as the index into strips_.
std::size_t slot(StripKind kind) {
    return static_cast<std::size_t>(kind);
}

// Footer, and any value not matched above, gets the footer prefix.
QString tickErrorPrefix(StripKind kind) {
    switch (kind) {
    case StripKind::BannerLeft:
        return text::bannerLeftError();
    case StripKind::BannerRight:
        return text::bannerRightError();
    case StripKind::Footer:
        break;
    }
    return text::footerError();
}

} // namespace

// The lambdas hold references into the context, which therefore must outlive the notice page; the
// representative code is empty for users who are not representatives.
NoticesWindowPage::NoticesWindowPage(shell::WindowContext& context,
                                     orders::ui::ApprovalPage& approval)
    : context_(context), approval_(approval) {
    banner_ = new BannerStrip;
    banner_->hide();
    footer_ = new FooterStrip;
    footer_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scrolling_ = new ScrollingPanel;
    scrolling_->hide();
    shell::SessionFlags& session = context.session;
    shell::TProgramUser& user = context.user;
    noticePage_ = new RepresentativeNoticePage(
        [&context] { return context.site(); },
        [&user] { return user.isRepresentative() ? user.PlasiyerKodu : QString(); },
        [&session] { return session.GirisYapildi; });
    fetcher_ = new StripFetcher(this);
    player_ = new NotificationPlayer(this);
    // Each strip entry knows its kind and the picture it draws on; its timer is filled in by
    // install().
    strips_[slot(StripKind::BannerLeft)].kind = StripKind::BannerLeft;
    strips_[slot(StripKind::BannerLeft)].picture = banner_->left();
    strips_[slot(StripKind::BannerRight)].kind = StripKind::BannerRight;
    strips_[slot(StripKind::BannerRight)].picture = banner_->right();
    strips_[slot(StripKind::Footer)].kind = StripKind::Footer;
    strips_[slot(StripKind::Footer)].picture = footer_->picture();
}

// Only the footer can stay parentless, when placeFooter() found no main window.
NoticesWindowPage::~NoticesWindowPage() {
    // The strips live in the window (a toolbar, the search page); they go with it.
    if (!footer_->parent())
        delete footer_;
}

NoticesWindowPage::Strip& NoticesWindowPage::strip(StripKind kind) {
    return strips_[slot(kind)];
}

const StripRotation& NoticesWindowPage::rotation(StripKind kind) const {
    return strips_[slot(kind)].rotation;
}

bool NoticesWindowPage::sessionOpen() const {
    return context_.session.GirisYapildi;
}

void NoticesWindowPage::install() {
    shell::MainPages& pages = context_.pages;
    // The banners and the scrolling panel go onto the search and result pages before the footer is
    // placed and the signals are connected.
    pages.install(kSearchPage, banner_, true);
    pages.install(kResultPage, scrolling_, true);
    pages.install(kNoticePage, noticePage_);
    placeFooter();

    shell::PageHost& host = context_.host;
    connect(noticePage_, &RepresentativeNoticePage::errorOccurred, this,
            [&host](const std::exception& error) { host.reportError(error); });

    // The strips: their timers, arrows and double-clicks, and the fetches' rows.
    const std::pair<StripKind, shell::MainTimer> timers[] = {
        {StripKind::BannerLeft, shell::MainTimer::BannerLeft},
        {StripKind::BannerRight, shell::MainTimer::BannerRight},
        {StripKind::Footer, shell::MainTimer::Footer}};
    for (const auto& [kind, id] : timers) {
        Strip& s = strip(kind);
        s.timer = context_.timers.provide(id);
        // The init-capture kind = kind copies the structured binding, since C++17 lambdas cannot
        // capture structured bindings directly.
        connect(s.timer, &QTimer::timeout, this, [this, kind = kind] { tickStrip(kind); });
        connect(s.picture, &StripPicture::doubleClicked, this,
                [this, kind = kind] { pictureDoubleClicked(kind); });
    }
    connect(fetcher_, &StripFetcher::fetched, this, &NoticesWindowPage::stripFetched);
    // The banner arrows move both banners together; the footer arrows move only the footer.
    connect(banner_->nextButton(), &QToolButton::clicked, this, [this] { nextPicture(false); });
    connect(banner_->priorButton(), &QToolButton::clicked, this, [this] { priorPicture(false); });
    connect(footer_->nextButton(), &QToolButton::clicked, this, [this] { nextPicture(true); });
    connect(footer_->priorButton(), &QToolButton::clicked, this, [this] { priorPicture(true); });
    // Only web addresses are opened: the address comes from the site's data.
    Interaction& interaction = context_.interaction;
    connect(this, &NoticesWindowPage::webPageRequested, this, [&interaction](const QUrl& address) {
        trelvanto::ui::openWebLink(address, interaction);
    });

    // Kept because tickScrollingText() stops it and restarts it with a new interval.
    tmrYuruyenYazi_ = context_.timers.provide(shell::MainTimer::YuruyenYazi);
    connect(tmrYuruyenYazi_, &QTimer::timeout, this, &NoticesWindowPage::tickScrollingText);

    connect(context_.timers.provide(shell::MainTimer::Reklam), &QTimer::timeout, this,
            [this] { showAnnouncement(AnnouncementChannel::Periodic); });
    connect(context_.timers.provide(shell::MainTimer::Reklam2), &QTimer::timeout, this,
            [this] { showAnnouncement(AnnouncementChannel::Second); });

    // Each reload of the approval page checks whether a pending-order alert is due.
    connect(&approval_, &orders::ui::ApprovalPage::reloaded, this,
            [this] { notifyPendingOrders(); });

    connect(context_.toolbar.provide(shell::Command::IstekOneri), &QAction::triggered, this,
            &NoticesWindowPage::showRequestForm);

    context_.startupHooks.notificationSound = [] { return notificationWave(); };
}

void NoticesWindowPage::placeFooter() {
    // The footer runs across the bottom of the window, above the status bar.
    auto* window = qobject_cast<QMainWindow*>(context_.host.dialogParent());
    // Without a main window nothing is placed: footerBar_ stays null, setFooterShown() does
    // nothing and the destructor deletes footer_.
    if (!window)
        return;
    footerBar_ = new QToolBar(window);
    footerBar_->setObjectName(QStringLiteral("tbrFooter"));
    footerBar_->setMovable(false);
    footerBar_->setFloatable(false);
    footerBar_->setContentsMargins(0, 0, 0, 0);
    footerBar_->layout()->setContentsMargins(0, 0, 0, 0);
    // Keeps the footer out of the window's toolbar menu, so it can be toggled only through this
    // action.
    footerBar_->toggleViewAction()->setVisible(false);
    footerBar_->addWidget(footer_);
    window->addToolBar(Qt::BottomToolBarArea, footerBar_);
    footerBar_->hide();

    // "Footer Aç": shows and hides the footer while the site has it on.
    footerToggle_ = new QAction(QStringLiteral("Footer Aç"), window);
    footerToggle_->setObjectName(QStringLiteral("actFooterAc"));
    footerToggle_->setShortcut(QKeySequence(Qt::Key_F11));
    footerToggle_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(footerToggle_);
    // F11 toggles the footer only while the site setting FooterIsActive holds.
    connect(footerToggle_, &QAction::triggered, this, [this] {
        if (context_.properties.FooterIsActive && footerBar_)
            footerBar_->setVisible(!footerBar_->isVisible());
    });
}

void NoticesWindowPage::setFooterShown(bool shown) {
    if (footerBar_)
        footerBar_->setVisible(shown);
}

void NoticesWindowPage::runStartupStep(shell::FeatureStep step) {
    // Only the startup-messages step is handled; other steps and a missing site do nothing.
    if (step != shell::FeatureStep::StartupMessages)
        return;
    db::Database* site = context_.site();
    if (!site)
        return;
    std::optional<Announcement> shown;
    try {
        shown = fetchAnnouncement(*site, AnnouncementChannel::StartUp, audienceOf(context_.user));
    } catch (const std::exception& error) {
        // A failed fetch is reported as a caution and no window opens.
        context_.interaction.inform(MessageKind::Caution,
                                    text::startupMessageError() + QString::fromUtf8(error.what()));
        return;
    }
    // No channel timer is passed, so closing this window restarts nothing.
    if (shown)
        openAnnouncement(*shown, nullptr);
}

void NoticesWindowPage::showAnnouncement(AnnouncementChannel channel) {
    if (channel == AnnouncementChannel::StartUp) {
        runStartupStep(shell::FeatureStep::StartupMessages);
        return;
    }
    // The channel's timer is stopped first, so no further tick fires while this fetch runs or its
    // window stays open.
    QTimer* timer =
        context_.timers.timer(channel == AnnouncementChannel::Periodic ? shell::MainTimer::Reklam
                                                                       : shell::MainTimer::Reklam2);
    timer->stop();
    // Without an open session no fetch happens and, below, the timer stays stopped.
    db::Database* site = sessionOpen() ? context_.site() : nullptr;
    if (site) {
        try {
            if (const std::optional<Announcement> shown =
                    fetchAnnouncement(*site, channel, audienceOf(context_.user))) {
                // The timer stays off while its announcement is on screen.
                openAnnouncement(*shown, timer);
                return;
            }
        } catch (const std::exception&) {
            // The periodic channels say nothing about their errors; the next tick tries again.
        }
    }
    // Reached when nothing was found or the fetch failed: the timer runs again only while the
    // session is open.
    if (sessionOpen())
        timer->start();
}

void NoticesWindowPage::openAnnouncement(const Announcement& shown, QTimer* channelTimer) {
    // The window holds its own copy of everything it shows: the other channel may fetch while
    // this one is on screen, and its announcement then opens above this one.
    auto* window = new TfrmBildirim(shown, context_.properties.Company,
                                    context_.properties.MesajBaslik, context_.host.dialogParent());
    // The window deletes itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The audience is taken when the window opens and is the one recorded when it closes.
    const NoticeAudience who = audienceOf(context_.user);
    connect(window, &QDialog::finished, this, [this, window, who, channelTimer] {
        // On close the announcement is recorded for that audience when a site connection exists;
        // then the channel's timer restarts if one was given and the session is still open.
        if (db::Database* site = context_.site()) {
            try {
                recordAnnouncement(*site, window->announcement(), who);
            } catch (const std::exception&) {
                // A record that could not be written only means the announcement may come again.
            }
        }
        if (channelTimer && sessionOpen())
            channelTimer->start();
    });
    window->show();
    window->raise();
    Q_EMIT announcementShown(window);
}

void NoticesWindowPage::applySiteSettings(const shell::MainWindowSettings& settings) {
    // Without site column effects nothing changes.
    if (!settings.columns)
        return;
    const shell::SiteColumnEffects& c = *settings.columns;
    const shell::TProperties& p = context_.properties;
    scrollingOn_ = c.scrollingTextOn;
    scrolling_->setVisible(scrollingOn_);
    // The scrolling text state starts over from a default-constructed ScrollingText.
    scrollingText_ = ScrollingText();
    // The first text shows at once instead of leaving the bar empty for the timer's first
    // period; the timer then runs on from it.
    if (scrollingOn_)
        QTimer::singleShot(0, this, &NoticesWindowPage::tickScrollingText);
    footerOn_ = c.footerOn;
    setFooterShown(footerOn_);
    banner_->setVisible(c.topBannersOn);
    // Each strip gets a fresh rotation with its own repeat limit; both banners follow topBannersOn
    // and the footer follows footerOn.
    startStrip(StripKind::BannerLeft, p.BannerLeftTekrar, c.topBannersOn);
    startStrip(StripKind::BannerRight, p.BannerRightTekrar, c.topBannersOn);
    startStrip(StripKind::Footer, p.FootherTekrar, c.footerOn);
}

void NoticesWindowPage::startStrip(StripKind kind, int repeatLimit, bool on) {
    Strip& s = strip(kind);
    // The new rotation is not started, so its first tick always asks for a fetch.
    s.rotation = StripRotation(repeatLimit);
    s.on = on;
    s.picture->blank();
    // A strip that the settings switch on runs its first tick at once.
    if (on)
        tickStrip(kind);
}

void NoticesWindowPage::tickStrip(StripKind kind) {
    Strip& s = strip(kind);
    // A strip switched off, a closed session or a missing site connection make the tick do
    // nothing; the timer is left as it is.
    if (!s.on || !sessionOpen())
        return;
    db::Database* site = context_.site();
    if (!site)
        return;
    try {
        switch (s.rotation.tick()) {
        case StripRotation::Tick::StartFetch: {
            // The timer stays off until stripFetched() restarts it; the fetch runs over its own
            // connection, copied from the site's settings and named "banner".
            s.timer->stop();
            s.picture->blank();
            db::ConnectionSettings own = site->settings();
            own.applicationName = QStringLiteral("banner");
            fetcher_->start(kind, own);
            break;
        }
        case StripRotation::Tick::Moved:
            showCurrent(s);
            break;
        case StripRotation::Tick::Busy:
            break;
        }
    } catch (const std::exception& error) {
        // Errors are shown as a caution prefixed by the strip's own message.
        context_.interaction.inform(MessageKind::Caution,
                                    tickErrorPrefix(kind) + QString::fromUtf8(error.what()));
    }
}

void NoticesWindowPage::stripFetched(StripKind kind, const StripFetchResult& result) {
    Strip& s = strip(kind);
    // The rows replace the table whatever the outcome, and the first row, or a blank, is shown at
    // once.
    s.rotation.fetched(result.rows);
    showCurrent(s);
    // After closing() or a lost session the timer is not restarted, so the strip stays still.
    if (s.on && sessionOpen())
        s.timer->start();
}

void NoticesWindowPage::showCurrent(Strip& s) {
    if (const StripItem* item = s.rotation.current())
        s.picture->showPicture(item->resim);
    else
        s.picture->blank();
}

void NoticesWindowPage::nextPicture(bool footer) {
    stepPicture(footer, &StripRotation::next);
}

void NoticesWindowPage::priorPicture(bool footer) {
    stepPicture(footer, &StripRotation::prior);
}

// The move argument is StripRotation::next or StripRotation::prior, called through a
// member-function pointer. The banners step in lockstep: with the left at row 2 of 3 and the right
// at row 0 of 5, next gives rows 0 and 1.
void NoticesWindowPage::stepPicture(bool footer, bool (StripRotation::*move)()) {
    if (footer) {
        Strip& s = strip(StripKind::Footer);
        if ((s.rotation.*move)())
            showCurrent(s);
        return;
    }
    Strip& left = strip(StripKind::BannerLeft);
    Strip& right = strip(StripKind::BannerRight);
    // Both banner tables must be there; none of them while its fetch runs.
    if (!left.rotation.started() || !right.rotation.started() || left.rotation.fetching() ||
        right.rotation.fetching())
        return;
    if ((left.rotation.*move)())
        showCurrent(left);
    if ((right.rotation.*move)())
        showCurrent(right);
}

void NoticesWindowPage::pictureDoubleClicked(StripKind kind) {
    // An early return while fetching leaves the timer as StartFetch left it, stopped until the
    // fetch ends.
    Strip& s = strip(kind);
    // While the fetch fills the strip its picture is blank and its rows are not ours to read.
    if (s.rotation.fetching())
        return;
    const bool banner = kind != StripKind::Footer;
    // The timer halts while the click is acted on and restarts below only while the strip is on
    // and the session is open.
    s.timer->stop();
    if (const StripItem* item = s.rotation.current()) {
        const StripClick click = stripClick(*item, banner);
        if (click.action == StripClick::Action::Search)
            Q_EMIT catalogueSearchRequested(click.aramaText, click.marka);
        else if (click.action == StripClick::Action::OpenLink)
            Q_EMIT webPageRequested(QUrl(click.link));
        if (click.clearSearchBoxes)
            Q_EMIT searchBoxesClearRequested();
    } else if (banner) {
        // A banner without a current row still clears the search boxes; an empty footer does
        // nothing.
        Q_EMIT searchBoxesClearRequested();
    }
    if (s.on && sessionOpen())
        s.timer->start();
}

void NoticesWindowPage::tickScrollingText() {
    if (!scrollingOn_ || !sessionOpen())
        return;
    // The timer halts while the text is read and restarts at the end, with the new line's interval
    // when there is one.
    tmrYuruyenYazi_->stop();
    Marquee* marquee = scrolling_->marquee();
    const std::optional<ScrollingLine> line =
        scrollingText_.tick(context_.properties.YYaziTekrar, [this, marquee] {
            // The loader applies the site's scroll speed to the marquee and throws when there is
            // no site connection.
            marquee->setScrollDelay(context_.properties.YaziHizi);
            db::Database* site = context_.site();
            if (!site)
                throw std::runtime_error("no site connection");
            return readScrollingText(*site, audienceOf(context_.user));
        });
    if (line) {
        // The new line replaces the text while the marquee is stopped and then scrolls from the
        // left margin.
        marquee->stop();
        marquee->setText(line->yazi);
        marquee->start();
        tmrYuruyenYazi_->setInterval(line->intervalMs());
    }
    tmrYuruyenYazi_->start();
}

std::optional<PendingOrderAlert> NoticesWindowPage::notifyPendingOrders() {
    if (!sessionOpen())
        return std::nullopt;
    shell::MainPages& pages = context_.pages;
    // The approval list counts as in view only when the support page shows its approval inner
    // page.
    const bool inView = pages.currentPageName() == kSupportPage &&
                        pages.currentInnerPageName(kSupportPage) == kApprovalPage;
    std::optional<PendingOrderAlert> alert =
        pendingOrderAlert(approval_.rows(), inView, context_.session.UygulamaAktif,
                          approval_.soundBox()->isChecked(), approval_.messageBox()->isChecked());
    if (!alert)
        return alert;
    // With an alert, the last row it names is selected, the sound plays if asked for, and a popup
    // opens whose click brings the approval page forward.
    approval_.grid()->setCurrentRow(alert->lastRow);
    if (alert->sound)
        player_->play(context_.session.BildirimSesi);
    if (alert->message) {
        auto* popup = new PopupMessage(alert->text, alert->count);
        shell::PageHost& host = context_.host;
        connect(popup, &PopupMessage::clicked, this,
                [&host] { host.showPage(kSupportPage, kApprovalPage, kSupportButton); });
        popup->popUp();
        // alertRaised is emitted only when a popup is shown.
        Q_EMIT alertRaised(alert->text, alert->count);
    }
    return alert;
}

void NoticesWindowPage::showRequestForm() {
    if (!sessionOpen())
        return;
    // The form is modal and lives on this stack frame until exec() returns.
    TfrmIstekSikayet form(context_.site(), context_.user, context_.interaction,
                          context_.host.dialogParent());
    shell::PageHost& host = context_.host;
    connect(&form, &TfrmIstekSikayet::errorOccurred, this,
            [&host](const std::exception& error) { host.reportError(error); });
    form.exec();
}

// Only flags and the marquee are switched off; the timers themselves are not stopped here, so
// their later ticks return at once.
void NoticesWindowPage::closing() {
    // The strips stop for good; a fetch still running ends on its own and delivers to no one.
    for (Strip& s : strips_)
        s.on = false;
    scrollingOn_ = false;
    scrolling_->marquee()->stop();
}

} // namespace trelvanto::notices::ui
