#pragma once
// What the distributor publishes, as a part of the main window:
//  * the banner strip at the top of the search page and the footer across the bottom of the
//    window, each picture strip rotated by its timer (tmrBannerLeft, tmrBannerRight, tmrFooter)
//    and filled by a background fetch with a connection of its own; while a strip's fetch runs
//    its arrows and double-click are ignored;
//  * the scrolling text above the catalogue (tmrYuruyenYazi);
//  * the announcements at start-up and on tmrReklam / tmrReklam2 (TfrmBildirim);
//  * the pending-order notifier of office users: after each read of the approval list, the sound
//    and the desktop alert PopupMessage;
//  * the representative notice page tabPlsBildirim and the request form "İstek Öneri";
//  * the notification sound of office users (the start-up hook).
// GUI thread only.
#include "notices/Announcements.h"
#include "notices/PendingOrderNotice.h"
#include "notices/ScrollingText.h"
#include "notices/StripRotation.h"
#include "shell/ui/WindowPage.h"

#include <QUrl>
#include <array>
#include <optional>

class QAction;
class QDialog;
class QTimer;
class QToolBar;

namespace trelvanto::orders::ui {
class ApprovalPage;
}

namespace trelvanto::notices {
class StripFetcher;
}

namespace trelvanto::notices::ui {

class BannerStrip;
class FooterStrip;
class NotificationPlayer;
class RepresentativeNoticePage;
class ScrollingPanel;
class StripPicture;

class NoticesWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    // `approval`: the office's approval page, whose reloads the notifier follows.
    NoticesWindowPage(shell::WindowContext& context, orders::ui::ApprovalPage& approval);
    ~NoticesWindowPage() override;

    void install() override;
    void runStartupStep(shell::FeatureStep step) override;
    void applySiteSettings(const shell::MainWindowSettings& settings) override;
    void closing() override;

    BannerStrip* bannerStrip() const { return banner_; }
    FooterStrip* footerStrip() const { return footer_; }
    ScrollingPanel* scrollingPanel() const { return scrolling_; }
    const StripRotation& rotation(StripKind kind) const;

public Q_SLOTS:
    // A tick of the strip's timer.
    void tickStrip(trelvanto::notices::StripKind kind);
    // "İleri" / "Geri" of the banner strip (both banners) or of the footer.
    void nextPicture(bool footer);
    void priorPicture(bool footer);
    // A double-click on the strip's picture.
    void pictureDoubleClicked(trelvanto::notices::StripKind kind);
    // A tick of tmrYuruyenYazi.
    void tickScrollingText();
    // Fetches the channel's announcement and shows it.
    void showAnnouncement(trelvanto::notices::AnnouncementChannel channel);
    // After a read of the approval list: the sound and the desktop alert when they are due.
    std::optional<trelvanto::notices::PendingOrderAlert> notifyPendingOrders();
    // "İstek Öneri".
    void showRequestForm();

Q_SIGNALS:
    // A banner or footer picture of kind "A": the catalogue search with `aramaText` in the
    // quick-search box and `marka` in the brand box, as "Bul" does.
    void catalogueSearchRequested(const QString& aramaText, const QString& marka);
    // After a banner's double-click (and after the footer's search): both search boxes emptied.
    void searchBoxesClearRequested();
    // A picture of kind "W": the address for the default browser.
    void webPageRequested(const QUrl& address);
    // An announcement window opened; it closes itself on a click and frees itself.
    void announcementShown(QDialog* window);
    // The desktop alert was raised (with its texts), for whoever watches.
    void alertRaised(const QString& message, const QString& count);

private:
    struct Strip {
        StripKind kind;
        QTimer* timer = nullptr;
        StripPicture* picture = nullptr;
        StripRotation rotation{0};
        bool on = false;
    };
    Strip& strip(StripKind kind);
    void startStrip(StripKind kind, int repeatLimit, bool on);
    // Opens the announcement window, not modal, on top; closing it records the announcement
    // and starts `channelTimer` (the periodic channel's) again.
    void openAnnouncement(const Announcement& shown, QTimer* channelTimer);
    void stripFetched(StripKind kind, const StripFetchResult& result);
    void showCurrent(Strip& s);
    // The arrows: the footer steps alone, the two banners together (both loaded, no fetch
    // running).
    void stepPicture(bool footer, bool (StripRotation::*move)());
    void placeFooter();
    void setFooterShown(bool shown);
    bool sessionOpen() const;

    shell::WindowContext& context_;
    orders::ui::ApprovalPage& approval_;
    BannerStrip* banner_;
    FooterStrip* footer_;
    ScrollingPanel* scrolling_;
    RepresentativeNoticePage* noticePage_;
    QToolBar* footerBar_ = nullptr;
    QAction* footerToggle_ = nullptr;
    StripFetcher* fetcher_;
    NotificationPlayer* player_;
    std::array<Strip, 3> strips_;
    ScrollingText scrollingText_;
    QTimer* tmrYuruyenYazi_ = nullptr;
    bool footerOn_ = false;
    bool scrollingOn_ = false;
};

} // namespace trelvanto::notices::ui
