#pragma once
// The scrolling line above the catalogue: the panel ledHaber (30 pixels high, dark) holding the
// marquee MarqueeStatus, yellow bold 21-pixel "Arial Narrow" text that moves from right to left,
// one step per scroll delay (50 ms until the site's value is set). GUI thread only.
#include <QFrame>
#include <QTimer>

namespace trelvanto::notices::ui {

class Marquee : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultScrollDelay = 50;

    explicit Marquee(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setScrollDelay(int ms);
    int scrollDelay() const { return timer_.interval(); }
    void start();
    void stop();
    bool scrolling() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();

    QString text_;
    QTimer timer_;
    int offset_ = 0; // the text's left edge, from the widget's left
};

// ledHaber with its marquee.
class ScrollingPanel : public QFrame {
    Q_OBJECT
public:
    explicit ScrollingPanel(QWidget* parent = nullptr);
    Marquee* marquee() const { return marquee_; }

private:
    Marquee* marquee_;
};

} // namespace trelvanto::notices::ui
