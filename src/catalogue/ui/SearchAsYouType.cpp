// Results as you type on the search page: the option "Yazarken Ara", the pause after a
// keystroke, the search the user stops at.
#include "catalogue/UserSearchOptions.h"
#include "catalogue/layout/ColumnSettings.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace trelvanto::catalogue::ui {

namespace {

// The search shows its result without moving the focus out of the box, whatever happens.
class KeepFocus {
public:
    explicit KeepFocus(bool& flag) : flag_(flag) { flag_ = true; }
    ~KeepFocus() { flag_ = false; }
    KeepFocus(const KeepFocus&) = delete;
    KeepFocus& operator=(const KeepFocus&) = delete;

private:
    bool& flag_;
};

// Leaving the quick-search box: what the page does then.
class LeaveWatcher : public QObject {
public:
    LeaveWatcher(QObject* parent, std::function<void()> left)
        : QObject(parent), left_(std::move(left)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            left_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> left_;
};

// Whose options: representatives and customers apart, as their codes may meet.
QString optionsKey(const shell::TProgramUser& user) {
    const layout::SettingsOwner owner = layout::SettingsOwner::of(user);
    return owner.code.isEmpty()
               ? QString()
               : (owner.representative ? QStringLiteral("P_") : QStringLiteral("C_")) + owner.code;
}

} // namespace

void SearchPage::setUpTyping() {
    typingTimer_ = new QTimer(this);
    typingTimer_->setSingleShot(true);
    typingTimer_->setInterval(kTypingPauseMs);
    connect(typingTimer_, &QTimer::timeout, this, &SearchPage::runTypingSearch);
    settleTimer_ = new QTimer(this);
    settleTimer_->setSingleShot(true);
    settleTimer_->setInterval(kSettlePauseMs);
    connect(settleTimer_, &QTimer::timeout, this, &SearchPage::settleTyping);
    connect(panel_->quickSearch(), &QLineEdit::textEdited, this, &SearchPage::typed);
    panel_->quickSearch()->installEventFilter(
        new LeaveWatcher(this, [this] { quickSearchLeft(); }));
}

void SearchPage::setSearchAsYouType(bool on) {
    yazarkenAra_ = on;
    if (!on) {
        // What was shown while typing is the search the user stopped at.
        stopTyping();
        settleTyping();
    }
}

void SearchPage::typed() {
    if (!yazarkenAra_)
        return;
    typingTimer_->start(); // a keystroke within the pause replaces the search waiting
    settleTimer_->start();
}

void SearchPage::runTypingSearch() {
    typingTimer_->stop();
    KeepFocus keep(keepFocus_);
    run([this](CatalogueSearch& logic) {
        logic.criteria() = panel_->criteria();
        logic.typingSearch(kTypingRows);
    });
}

void SearchPage::settleTyping() {
    settleTimer_->stop();
    if (!search_ || !search_->typingPending())
        return;
    KeepFocus keep(keepFocus_);
    run([](CatalogueSearch& logic) { logic.settleTyping(kCompletedRows); });
}

void SearchPage::quickSearchLeft() {
    if (!yazarkenAra_)
        return;
    // Towards "Bul": that search is the one the user stops at (Bul drops the typing one). A
    // press on "Bul" released elsewhere still settles at the pause.
    if (QApplication::focusWidget() == panel_->findButton())
        return;
    if (typingTimer_->isActive())
        runTypingSearch(); // the text as left in the box
    settleTyping();
}

void SearchPage::stopTyping() {
    typingTimer_->stop();
    settleTimer_->stop();
}

void SearchPage::loadUserOptions() {
    if (!services_.userSettings)
        return;
    setSearchAsYouType(
        loadUserSearchOptions(*services_.userSettings, optionsKey(services_.user)).yazarkenAra);
}

void SearchPage::storeUserOptions() {
    if (!services_.userSettings)
        return;
    UserSearchOptions options;
    options.yazarkenAra = yazarkenAra_;
    storeUserSearchOptions(*services_.userSettings, optionsKey(services_.user), options);
}

} // namespace trelvanto::catalogue::ui
