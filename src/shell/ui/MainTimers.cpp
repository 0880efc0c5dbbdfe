#include "shell/ui/MainTimers.h"

#include <QTimer>

namespace trelvanto::shell {

const std::vector<TimerSpec>& mainTimerSpecs() {
    static const std::vector<TimerSpec> specs{
        {"tmrAktif", 1000},
        {"tmrTakipListesi", 3600000},
        {"tmrReklam", 405000},
        {"tmrReklam2", 360000},
        {"TimerVersiyonKontrol", 600000},
        {"tmrSiparisOnay", 60000},
        {"TimerPos", 65000},
        {"tmrYuruyenYazi", 30000},
        {"tmrBannerLeft", MainTimers::DefaultBannerIntervalMs},
        {"tmrBannerRight", MainTimers::DefaultBannerIntervalMs},
        {"tmrFooter", MainTimers::DefaultBannerIntervalMs},
    };
    return specs;
}

MainTimers::MainTimers(QObject* owner) {
    for (const TimerSpec& spec : mainTimerSpecs()) {
        auto* timer = new QTimer(owner);
        timer->setObjectName(QString::fromLatin1(spec.name));
        timer->setInterval(spec.intervalMs);
        timers_.push_back(timer);
    }
}

QTimer* MainTimers::timer(const QString& name) const {
    for (QTimer* timer : timers_) {
        if (timer->objectName() == name)
            return timer;
    }
    return nullptr;
}

void MainTimers::start(const QString& name) {
    if (QTimer* t = timer(name))
        t->start();
}

void MainTimers::setBannerPeriod(int seconds) {
    if (seconds <= 0)
        return;
    for (const char* name : {"tmrBannerLeft", "tmrBannerRight", "tmrFooter"})
        timer(QString::fromLatin1(name))->setInterval(seconds * 1000);
}

void MainTimers::stopWorkTimers() {
    for (QTimer* timer : timers_) {
        if (timer->objectName() != QLatin1String("tmrAktif"))
            timer->stop();
    }
}

void MainTimers::stopAll() {
    for (QTimer* timer : timers_)
        timer->stop();
}

} // namespace trelvanto::shell
