#pragma once
// The main window's timers, created stopped with their design intervals; the start-up and the
// settings loading start them. Each timer's work belongs to its feature, which takes the timer
// with provide() and connects to its timeout(). A timer nobody provides work for is never
// started. Product code reaches timers through the typed handles; the object names are for
// tests. GUI thread only.
#include <QString>
#include <vector>

class QObject;
class QTimer;

namespace trelvanto::shell {

enum class MainTimer {
    Aktif,           // tmrAktif 1000: the activity clock
    TakipListesi,    // tmrTakipListesi 3600000
    Reklam,          // tmrReklam 405000
    Reklam2,         // tmrReklam2 360000
    VersiyonKontrol, // TimerVersiyonKontrol 600000
    SiparisOnay,     // tmrSiparisOnay 60000
    Pos,             // TimerPos 65000
    YuruyenYazi,     // tmrYuruyenYazi 30000
    BannerLeft,      // tmrBannerLeft 18000
    BannerRight,     // tmrBannerRight 18000
    Footer,          // tmrFooter 18000
};

struct TimerSpec {
    MainTimer id;
    const char* name;
    int intervalMs;
};

// In the order of the enumeration.
const std::vector<TimerSpec>& mainTimerSpecs();

class MainTimers {
public:
    static constexpr int DefaultBannerIntervalMs = 18000;

    // The timers become children of `owner`.
    explicit MainTimers(QObject* owner);

    QTimer* timer(MainTimer id) const;
    // A feature does the timer's work: from now on start() starts it. Returns the timer.
    QTimer* provide(MainTimer id);
    bool isProvided(MainTimer id) const;
    // Starts the timer when a feature does its work; else it stays stopped.
    void start(MainTimer id);
    // The site's banner period in seconds replaces the banner and footer intervals; 0 or less
    // keeps them.
    void setBannerPeriod(int seconds);
    void stopAll();

    // By object name, for tests; nullptr for an unknown name.
    QTimer* timer(const QString& name) const;

private:
    struct Entry {
        QTimer* timer;
        bool provided;
    };
    std::vector<Entry> timers_;
};

} // namespace trelvanto::shell
