#pragma once
// A picture of a banner or footer strip: a JPEG (or PNG) shown in the label's size, the hint
// "Detaylar için çift tıklayınız..", and its double-click as a signal. Blank without a picture.
// GUI thread only.
#include <QLabel>

namespace trelvanto::notices::ui {

class StripPicture : public QLabel {
    Q_OBJECT
public:
    explicit StripPicture(const QString& objectName, QWidget* parent = nullptr);

    // Shows the picture; an empty or undecodable one leaves the area blank.
    void showPicture(const QByteArray& jpeg);
    void blank();
    bool isBlank() const;

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace trelvanto::notices::ui
