/*
 * Draws a single text line at a moving horizontal offset; the timer's timeout calls step(), which
 * shifts the offset left and repaints, and start() and stop() only run or halt that timer.
 */
#include "notices/ui/Marquee.h"

#include <QHBoxLayout>
#include <QPainter>

namespace trelvanto::notices::ui {

namespace {
constexpr int kStep = 2;
constexpr int kLeftMargin = 4;
} // namespace

Marquee::Marquee(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MarqueeStatus"));
    QFont font(QStringLiteral("Arial Narrow"));
    font.setPixelSize(21);
    font.setBold(true);
    setFont(font);
    timer_.setInterval(DefaultScrollDelay);
    connect(&timer_, &QTimer::timeout, this, &Marquee::step);
}

void Marquee::setText(const QString& text) {
    text_ = text;
    setToolTip(text);
    // A new text starts readable at the left edge, scrolls out and comes back from the right.
    offset_ = kLeftMargin;
    update();
}

void Marquee::setScrollDelay(int ms) {
    // A zero or negative delay falls back to the 50 ms default.
    timer_.setInterval(ms > 0 ? ms : DefaultScrollDelay);
}

void Marquee::start() {
    timer_.start();
}

void Marquee::stop() {
    timer_.stop();
}

void Marquee::step() {
    offset_ -= kStep;
    // Once the text's right end has passed the left edge, the text re-enters at the right: a
    // 100-pixel text restarts after the offset drops below -100.
    if (offset_ < -fontMetrics().horizontalAdvance(text_))
        offset_ = width();
    update();
}

void Marquee::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(255, 215, 0));
    painter.setFont(font());
    // The box is the text's advance plus 8 pixels wide and the full height, with the text
    // vertically centred.
    painter.drawText(QRect(offset_, 0, fontMetrics().horizontalAdvance(text_) + 8, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text_);
}

ScrollingPanel::ScrollingPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ledHaber"));
    setFixedHeight(30);
    setStyleSheet(QStringLiteral("QFrame#ledHaber { background-color: rgb(24, 24, 24); }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    marquee_ = new Marquee(this);
    layout->addWidget(marquee_);
}

} // namespace trelvanto::notices::ui
