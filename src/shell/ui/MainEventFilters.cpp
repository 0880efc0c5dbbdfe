/*
 * Holds two application-wide filters that handle only their own events and pass everything else
 * on. GridWheelFilter turns a vertical wheel over a table view's viewport into exactly one
 * single-step scroll and consumes the event. ModalDimFilter watches windows being shown and hidden
 * and raises the dimmer for modal ones while dimming() is true. dimmed_ holds one entry per window
 * the dimmer was raised for, so each beginDim is matched by exactly one endDim, whether the window
 * is hidden or destroyed first.
 */
#include "shell/ui/MainEventFilters.h"

#include "common/ui/Dimmer.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

namespace trelvanto::shell {

GridWheelFilter::GridWheelFilter(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("GridWheelFilter"));
}

bool GridWheelFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    // The wheel goes to the view's viewport.
    auto* view = watched->parent() ? qobject_cast<QTableView*>(watched->parent()) : nullptr;
    if (!view || view->viewport() != watched)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // When angleDelta is null, the pixel delta is used instead.
    const QPoint delta = wheel->angleDelta().isNull() ? wheel->pixelDelta() : wheel->angleDelta();
    // A purely sideways turn is left to the view. A delta that is zero on both axes goes on and
    // steps down.
    if (delta.y() == 0 && delta.x() != 0)
        return false;
    view->verticalScrollBar()->triggerAction(delta.y() > 0 ? QAbstractSlider::SliderSingleStepSub
                                                           : QAbstractSlider::SliderSingleStepAdd);
    wheel->accept();
    return true;
}

ModalDimFilter::ModalDimFilter(ui::TFormArkaplan* dimmer, std::function<bool()> dimming,
                               QObject* parent)
    : QObject(parent), dimmer_(dimmer), dimming_(std::move(dimming)) {
    setObjectName(QStringLiteral("ModalDimFilter"));
}

bool ModalDimFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || widget == dimmer_.data())
        return false;
    // The show event comes before the window appears, so the dimmer goes up underneath it.
    if (type == QEvent::Show && widget->isModal())
        ModalBegin(widget);
    else if (type == QEvent::Hide)
        ModalEnd(widget);
    return false;
}

void ModalDimFilter::ModalBegin(QWidget* dialog) {
    if (!dimmer_ || dimmed_.contains(dialog) || !(dimming_ && dimming_()))
        return;
    // The destroyed connection is kept so release can disconnect it. A dialog that is deleted
    // without ever being hidden still ends its dim.
    dimmed_.insert(dialog, connect(dialog, &QObject::destroyed, this,
                                   [this](QObject* gone) { release(gone); }));
    dimmer_->beginDim();
}

void ModalDimFilter::ModalEnd(QWidget* dialog) {
    release(dialog);
}

void ModalDimFilter::release(QObject* dialog) {
    const auto it = dimmed_.find(dialog);
    if (it == dimmed_.end())
        return;
    disconnect(it.value());
    dimmed_.erase(it);
    if (dimmer_)
        dimmer_->endDim();
}

} // namespace trelvanto::shell
