#pragma once
// Plays the notification sound (a WAVE file in memory) through Qt Multimedia when the program
// was built with it; without it, or without an audio device, nothing is heard and nothing is
// reported. GUI thread only.
#include <QByteArray>
#include <QObject>
#include <memory>

namespace trelvanto::notices::ui {

class NotificationPlayer : public QObject {
    Q_OBJECT
public:
    explicit NotificationPlayer(QObject* parent = nullptr);
    ~NotificationPlayer() override;

    // Plays `wave` (an empty one plays nothing).
    void play(const QByteArray& wave);
    static bool available();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace trelvanto::notices::ui
