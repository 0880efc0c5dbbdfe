/*
 * Wraps QLabel to show a strip picture stretched to the label's size and to report left-button
 * double-clicks.
 */
#include "notices/ui/StripPicture.h"

#include "notices/NoticeMessages.h"

#include <QMouseEvent>
#include <QPixmap>

namespace trelvanto::notices::ui {

StripPicture::StripPicture(const QString& objectName, QWidget* parent) : QLabel(parent) {
    setObjectName(objectName);
    setScaledContents(true);
    setToolTip(text::pictureHint());
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void StripPicture::showPicture(const QByteArray& jpeg) {
    QPixmap picture;
    // A bad picture clears the label instead of leaving the previous one on screen.
    if (jpeg.isEmpty() || !picture.loadFromData(jpeg)) {
        blank();
        return;
    }
    setPixmap(picture);
}

void StripPicture::blank() {
    clear();
}

bool StripPicture::isBlank() const {
    // No pixmap is set after blank() or after a failed load.
    return pixmap().isNull();
}

void StripPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

} // namespace trelvanto::notices::ui
