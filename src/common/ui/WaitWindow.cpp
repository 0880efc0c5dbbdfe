#include "common/ui/WaitWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace trelvanto::ui {

namespace {

// A window the user works in: any top-level widget but tooltips, popup menus, splash screens
// and windows that never take the focus (such as the dimmer).
bool isWorkWindow(const QWidget& widget) {
    if (!widget.isWindow() || widget.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return false;
    switch (widget.windowType()) {
    case Qt::ToolTip:
    case Qt::Popup:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

} // namespace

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
    ++depth_;
    if (isVisible())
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

bool TfrmPreloader::eventFilter(QObject* watched, QEvent* event) {
    // Only a window the program opens counts; a spontaneous show (the window system restoring
    // a minimised window) does not.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched != this &&
        watched->isWidgetType() && isWorkWindow(*static_cast<QWidget*>(watched)))
        hide();
    return QWidget::eventFilter(watched, event);
}

void TfrmPreloader::showEvent(QShowEvent* event) {
    if (!watching_) {
        qApp->installEventFilter(this);
        watching_ = true;
    }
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

void TfrmPreloader::hideEvent(QHideEvent* event) {
    if (watching_) {
        qApp->removeEventFilter(this);
        watching_ = false;
    }
    QWidget::hideEvent(event);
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
