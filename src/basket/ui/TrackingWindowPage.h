#pragma once
// The follow list and the order lists as a part of the main window: the inner pages of the order
// page (tabOnaylanmamisSiparis, tabOnaylanmisSiparis, tabTakipListesi, tab_SiparisBakiye), the
// representative's "Takip Listesi Kontrol" (tabTakipListesiKontrol), the hourly follow-list check
// (tmrTakipListesi) with its command "Takip Listesi Denetle", the add dialog "Takip Listesine
// Ekle", and the start-up question whether the order balances have rows.
//
// The hourly check never interrupts a dialog the user works in: while a modal dialog is open it
// waits and runs at the next moment none is. GUI thread only.
#include "db/RecordSet.h"
#include "shell/ui/WindowPage.h"

#include <QPointer>

class QDialog;
class QTimer;

namespace trelvanto::pages::ui {
class DeclaredPage;
}
namespace trelvanto::catalogue::ui {
class SearchPage;
}

namespace trelvanto::basket::ui {

class FollowListPage;
class OrderBalancesPage;
class OrderListPage;
struct TrackingServices;

class TrackingWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    // `searchPage` gives the stock legend's text for the balance list's hints.
    TrackingWindowPage(shell::WindowContext& context, catalogue::ui::SearchPage& searchPage);

    FollowListPage& followList() const { return *followList_; }
    OrderListPage& waitingOrders() const { return *waiting_; }
    OrderListPage& transferredOrders() const { return *transferred_; }
    OrderBalancesPage& balances() const { return *balances_; }
    pages::ui::DeclaredPage& followListControl() const { return *control_; }

    void install() override;
    void runStartupStep(shell::FeatureStep step) override;
    bool answer(shell::FeatureQuestion question) override;
    bool refreshForCustomer(const QString& pageInView) override;
    void pageShown(const QString& pageName) override;
    void closing() override;

    // "Takip Listesine Ekle" for a product (the catalogue grid's row, the balance list's row).
    void addToFollowList(const QString& stokKodu, const QString& stokAdi);
    void addRowToFollowList(const db::Row& row);
    // The follow-list check now ("Takip Listesi Denetle"): stops the timer, shows "Takip Listesi
    // Gelenler" when followed products are back, starts the timer again; an hourly check waiting
    // for a free moment is then done. An error of the check itself is dropped and leaves the
    // timer stopped.
    void checkFollowList();

Q_SIGNALS:
    // SiparisEkle for a product of the follow list.
    void addToBasketRequested(const QString& stokKodu, const QString& gonderimYeri);
    // The equivalents of a balance line's group.
    void equivalentsRequested(const QString& muadilKod);
    // Lines went into the basket.
    void basketChanged();

private:
    void timerFired();
    void reloadInnerPage(const QString& innerPage);
    void report(const std::exception& error);

    shell::WindowContext& context_;
    catalogue::ui::SearchPage& search_;
    FollowListPage* followList_;
    OrderListPage* waiting_;
    OrderListPage* transferred_;
    OrderBalancesPage* balances_;
    pages::ui::DeclaredPage* control_;
    QTimer* timer_ = nullptr;
    QTimer* idleWait_;
    bool checking_ = false;
};

} // namespace trelvanto::basket::ui
