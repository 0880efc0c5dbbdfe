#pragma once
// PopupMessage, the desktop alert: a small window at the bottom right of the screen with the
// header "Uyari (count)", the message text and the alert picture. It fades in over 10 steps of
// 25 ms, stays 3000 ms, fades out over 10 steps of 50 ms and frees itself. A click on it emits
// clicked() (the main window then shows "Satış Destek" / "Sipariş Onay"). GUI thread only.
#include <QTimer>
#include <QWidget>

namespace trelvanto::notices::ui {

class PopupMessage : public QWidget {
    Q_OBJECT
public:
    static constexpr int Steps = 10;
    static constexpr int FadeInStepMs = 25;
    static constexpr int StayMs = 3000;
    static constexpr int FadeOutStepMs = 50;

    PopupMessage(const QString& message, const QString& count, QWidget* parent = nullptr);

    // Shows it and starts the fade.
    void popUp();

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fadeStep();

    QTimer timer_;
    int step_ = 0; // 1..10 fading in, 11 staying, 12..21 fading out
};

} // namespace trelvanto::notices::ui
