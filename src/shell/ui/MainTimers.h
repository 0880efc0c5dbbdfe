#pragma once
// The main window's timers, created stopped with their design intervals; the start-up and the
// settings loading start them. Each timer's work belongs to its feature, which connects to the
// timer's timeout() (find it with timer(name) or by object name). GUI thread only.
#include <QString>
#include <QStringList>
#include <vector>

class QObject;
class QTimer;

namespace trelvanto::shell {

struct TimerSpec {
    const char* name;
    int intervalMs;
};

// tmrAktif 1000 (the activity clock), tmrTakipListesi 3600000, tmrReklam 405000, tmrReklam2
// 360000, TimerVersiyonKontrol 600000, tmrSiparisOnay 60000, TimerPos 65000, tmrYuruyenYazi
// 30000, tmrBannerLeft, tmrBannerRight and tmrFooter 18000.
const std::vector<TimerSpec>& mainTimerSpecs();

class MainTimers {
public:
    static constexpr int DefaultBannerIntervalMs = 18000;

    // The timers become children of `owner`.
    explicit MainTimers(QObject* owner);

    // nullptr for an unknown name.
    QTimer* timer(const QString& name) const;
    void start(const QString& name);
    // The site's banner period in seconds replaces the banner and footer intervals; 0 or less
    // keeps them.
    void setBannerPeriod(int seconds);
    // Every timer but the activity clock, as ProgramClose stops them.
    void stopWorkTimers();
    void stopAll();

private:
    std::vector<QTimer*> timers_;
};

} // namespace trelvanto::shell
