#include "common/ui/icons/MessageIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace trelvanto::ui {

namespace {

QPixmap blankCanvas(int side, qreal devicePixelRatio) {
    QPixmap canvas(QSize(side, side) * devicePixelRatio);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(Qt::transparent);
    return canvas;
}

QPen strokePen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawPositive(QPainter& p, qreal s) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x9d, 0x3e));
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));

    QPainterPath tick;
    tick.moveTo(s * 0.28, s * 0.52);
    tick.lineTo(s * 0.44, s * 0.68);
    tick.lineTo(s * 0.73, s * 0.34);
    p.setPen(strokePen(Qt::white, s * 0.11));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void drawCaution(QPainter& p, qreal s) {
    QPainterPath triangle;
    triangle.moveTo(s * 0.50, s * 0.06);
    triangle.lineTo(s * 0.96, s * 0.90);
    triangle.lineTo(s * 0.04, s * 0.90);
    triangle.closeSubpath();
    p.setPen(strokePen(QColor(0x9a, 0x74, 0x00), s * 0.04));
    p.setBrush(QColor(0xf7, 0xc3, 0x1a));
    p.drawPath(triangle);

    p.setPen(strokePen(Qt::black, s * 0.10));
    p.drawLine(QPointF(s * 0.50, s * 0.36), QPointF(s * 0.50, s * 0.60));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(s * 0.50, s * 0.76), s * 0.06, s * 0.06);
}

void drawWarning(QPainter& p, qreal s) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcf, 0x22, 0x22));
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));

    p.setPen(strokePen(Qt::white, s * 0.11));
    p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
    p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
}

QPixmap copyPixmap(int side) {
    QPixmap canvas = blankCanvas(side, 1.0);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    p.setPen(strokePen(QColor(0x44, 0x44, 0x44), qMax(1.0, s / 16.0)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s * 0.10, s * 0.08, s * 0.52, s * 0.62), s * 0.06, s * 0.06);
    p.drawRoundedRect(QRectF(s * 0.38, s * 0.30, s * 0.52, s * 0.62), s * 0.06, s * 0.06);
    return canvas;
}

} // namespace

QPixmap messagePicture(MessageKind kind, int side, qreal devicePixelRatio) {
    QPixmap canvas = blankCanvas(side, devicePixelRatio);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    switch (kind) {
    case MessageKind::Positive:
        drawPositive(p, s);
        break;
    case MessageKind::Warning:
        drawWarning(p, s);
        break;
    case MessageKind::Caution:
    default:
        drawCaution(p, s);
        break;
    }
    return canvas;
}

QIcon copyIcon() {
    QIcon icon;
    for (const int side : {16, 24, 32})
        icon.addPixmap(copyPixmap(side));
    return icon;
}

} // namespace trelvanto::ui
