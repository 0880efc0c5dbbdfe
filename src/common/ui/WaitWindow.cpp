#include "common/ui/WaitWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace trelvanto::ui {

TfrmPreloader::TfrmPreloader(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("frmPreloader"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);

    auto* label = new QLabel(QStringLiteral("Lütfen Bekleyin..."), this);
    label->setObjectName(QStringLiteral("lblBekleyin"));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 18, 28, 18);
    layout->addWidget(label);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmPreloader::beginWait() {
    if (depth_++ > 0)
        return;
    show();
    raise();
    // Long work blocks the event loop, so the window must be painted now.
    // User input stays queued until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPreloader::endWait() {
    if (depth_ == 0)
        return;
    if (--depth_ == 0)
        hide();
}

void TfrmPreloader::showEvent(QShowEvent* event) {
    adjustSize();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen* s = screen())
        area = s->availableGeometry();
    if (area.isValid()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

void TfrmPreloader::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

WaitScope::WaitScope(TfrmPreloader* window) : window_(window) {
    if (window_)
        window_->beginWait();
}

WaitScope::~WaitScope() {
    if (window_)
        window_->endWait();
}

} // namespace trelvanto::ui
