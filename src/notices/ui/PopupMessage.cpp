/*
 * Builds the alert window, places it, and drives its fade with a single QTimer whose interval
 * changes with the phase; step_ counts the ticks and picks both the opacity and the next interval.
 */
#include "notices/ui/PopupMessage.h"

#include "notices/NoticeMessages.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace trelvanto::notices::ui {

PopupMessage::PopupMessage(const QString& message, const QString& count, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("PopupMessage"));
    // Every close(), whether it comes from the end of the fade or from a click, frees the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(300, 96);
    setStyleSheet(QStringLiteral("QWidget#PopupMessage { background: #fffbe6; border: 1px solid "
                                 "#c8a200; }"));
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAlert"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40, 40));
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* header = new QLabel(text::alertHeader(count), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    header->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("lblMessage"));
    text->setWordWrap(true);
    text->setCursor(Qt::PointingHandCursor);
    texts->addWidget(header);
    texts->addWidget(text, 1);
    layout->addLayout(texts, 1);
    connect(&timer_, &QTimer::timeout, this, &PopupMessage::fadeStep);
}

void PopupMessage::popUp() {
    // The window sits 8 pixels inside the bottom right of the available area; for example, 1920
    // wide gives x = 1919 - 300 - 8 = 1611. With no primary screen it keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - 8, area.bottom() - height() - 8);
    }
    // Starts fully transparent so the first frame does not appear at full opacity.
    setWindowOpacity(0.0);
    show();
    step_ = 0;
    timer_.start(FadeInStepMs);
}

void PopupMessage::fadeStep() {
    ++step_;
    if (step_ <= Steps) {
        setWindowOpacity(static_cast<double>(step_) / Steps);
        if (step_ == Steps)
            timer_.start(StayMs);
    } else if (step_ <= 2 * Steps + 1) {
        // Tick 11 ends the stay and switches to 50 ms ticks; (21 - step) / 10 gives 1.0 at 11, 0.5
        // at 16 and 0 at 21, where the timer stops and the window closes.
        if (step_ == Steps + 1)
            timer_.start(FadeOutStepMs);
        setWindowOpacity(static_cast<double>(2 * Steps + 1 - step_) / Steps);
        if (step_ == 2 * Steps + 1) {
            timer_.stop();
            close();
        }
    }
}

void PopupMessage::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    Q_EMIT clicked();
    // Stopping the timer keeps fadeStep from running again on the closing window.
    timer_.stop();
    close();
}

} // namespace trelvanto::notices::ui
