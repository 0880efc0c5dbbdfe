#include "common/ui/Dimmer.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace trelvanto::ui {

TFormArkaplan::TFormArkaplan(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setWindowOpacity(kOpacity / 255.0);
}

void TFormArkaplan::showBehind() {
    const QScreen* target =
        parentWidget() ? parentWidget()->window()->screen() : QGuiApplication::primaryScreen();
    if (target)
        setGeometry(target->availableGeometry());
    showMaximized();
}

void TFormArkaplan::beginDim() {
    if (depth_++ == 0)
        showBehind();
}

void TFormArkaplan::endDim() {
    if (depth_ == 0)
        return;
    if (--depth_ == 0)
        hide();
}

DimScope::DimScope(TFormArkaplan* dimmer) : dimmer_(dimmer) {
    if (dimmer_)
        dimmer_->beginDim();
}

DimScope::~DimScope() {
    if (dimmer_)
        dimmer_->endDim();
}

} // namespace trelvanto::ui
