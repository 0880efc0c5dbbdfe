/*
 * Creates one stopped QTimer per mainTimerSpecs entry, parented to owner, and stores it at the
 * index of its MainTimer value, so the table must follow the enumeration's order. Every entry
 * starts not provided: start() does nothing for a timer until provide() has been called on it.
 * stopAll acts on every timer, and setBannerPeriod changes the three banner intervals whether they
 * are provided or not.
 */
#include "shell/ui/MainTimers.h"

#include <QTimer>

namespace trelvanto::shell {

const std::vector<TimerSpec>& mainTimerSpecs() {
    static const std::vector<TimerSpec> specs{
        {MainTimer::Aktif, "tmrAktif", 1000},
        {MainTimer::TakipListesi, "tmrTakipListesi", 3600000},
        {MainTimer::Reklam, "tmrReklam", 405000},
        {MainTimer::Reklam2, "tmrReklam2", 360000},
        {MainTimer::VersiyonKontrol, "TimerVersiyonKontrol", 600000},
        {MainTimer::SiparisOnay, "tmrSiparisOnay", 60000},
        {MainTimer::Pos, "TimerPos", 65000},
        {MainTimer::YuruyenYazi, "tmrYuruyenYazi", 30000},
        {MainTimer::BannerLeft, "tmrBannerLeft", MainTimers::DefaultBannerIntervalMs},
        {MainTimer::BannerRight, "tmrBannerRight", MainTimers::DefaultBannerIntervalMs},
        {MainTimer::Footer, "tmrFooter", MainTimers::DefaultBannerIntervalMs},
    };
    return specs;
}

MainTimers::MainTimers(QObject* owner) {
    for (const TimerSpec& spec : mainTimerSpecs()) {
        auto* timer = new QTimer(owner);
        timer->setObjectName(QString::fromLatin1(spec.name));
        // Only the interval is set here; no timer is started in this constructor.
        timer->setInterval(spec.intervalMs);
        timers_.push_back({timer, false});
    }
}

QTimer* MainTimers::timer(MainTimer id) const {
    // at() throws std::out_of_range for an id beyond the vector.
    return timers_.at(static_cast<std::size_t>(id)).timer;
}

QTimer* MainTimers::provide(MainTimer id) {
    Entry& entry = timers_.at(static_cast<std::size_t>(id));
    entry.provided = true;
    return entry.timer;
}

bool MainTimers::isProvided(MainTimer id) const {
    return timers_.at(static_cast<std::size_t>(id)).provided;
}

void MainTimers::start(MainTimer id) {
    const Entry& entry = timers_.at(static_cast<std::size_t>(id));
    if (entry.provided)
        entry.timer->start();
}

void MainTimers::setBannerPeriod(int seconds) {
    if (seconds <= 0)
        return;
    for (MainTimer id : {MainTimer::BannerLeft, MainTimer::BannerRight, MainTimer::Footer})
        timer(id)->setInterval(seconds * 1000);
}

void MainTimers::stopAll() {
    for (const Entry& entry : timers_)
        entry.timer->stop();
}

QTimer* MainTimers::timer(const QString& name) const {
    // A linear search that returns the first timer with that object name.
    for (const Entry& entry : timers_) {
        if (entry.timer->objectName() == name)
            return entry.timer;
    }
    return nullptr;
}

} // namespace trelvanto::shell
