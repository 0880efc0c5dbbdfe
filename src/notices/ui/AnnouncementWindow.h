#pragma once
// TfrmBildirim, the announcement window: borderless, stay-on-top (not modal), centred on the
// desktop, 400 by 250 pixels, captioned with the site's program title. A text announcement ("M")
// shows the panel Panel2 with the red title lblCompany (the settings' MesajBaslik, white text) and
// the centred text lblMesaj; a picture announcement ("R") shows imgResim and takes the picture's
// size (408 by 371 pixels when the picture cannot be read). A click anywhere closes it. GUI thread
// only.
#include "notices/Announcements.h"

#include <QDialog>

class QFrame;
class QLabel;

namespace trelvanto::notices::ui {

class TfrmBildirim : public QDialog {
    Q_OBJECT
public:
    TfrmBildirim(const Announcement& announcement, const QString& company,
                 const QString& mesajBaslik, QWidget* parent = nullptr);

    const Announcement& announcement() const { return announcement_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Announcement announcement_;
    QLabel* imgResim_;
    QFrame* panel2_;
};

} // namespace trelvanto::notices::ui
