#pragma once
// Application-wide event rules of the main window. Both filters are installed on the
// application object and removed again when they are destroyed. GUI thread only.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace trelvanto::ui {
class TFormArkaplan;
}

namespace trelvanto::shell {

// The mouse wheel over a grid (any table view) scrolls its rows by exactly one step: down for a
// negative or zero vertical delta, up for a positive one; the event counts as handled. A wheel
// that only turns sideways, and the wheel anywhere else, behave as usual.
class GridWheelFilter : public QObject {
    Q_OBJECT
public:
    explicit GridWheelFilter(QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// ModalBegin / ModalEnd: while `dimming()` says so (the site's EkrarKarartma), the dimmer is shown
// behind every modal window from the moment it is shown until it is hidden or destroyed; nested
// modal windows keep it up until the last one goes.
class ModalDimFilter : public QObject {
    Q_OBJECT
public:
    ModalDimFilter(ui::TFormArkaplan* dimmer, std::function<bool()> dimming,
                   QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

    void ModalBegin(QWidget* dialog);
    void ModalEnd(QWidget* dialog);
    // Modal windows the dimmer is up for.
    int dimmedCount() const { return static_cast<int>(dimmed_.size()); }

private:
    void release(QObject* dialog);

    QPointer<ui::TFormArkaplan> dimmer_;
    std::function<bool()> dimming_;
    QHash<QObject*, QMetaObject::Connection> dimmed_;
};

} // namespace trelvanto::shell
