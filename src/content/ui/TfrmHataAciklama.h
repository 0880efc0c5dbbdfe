#pragma once
// "Hata Açıklama Ekranı" (tool window, 377 by 340): the explanation HATAACK of an order whose
// transfer failed, read-only, with "Tekrar Dene" (default: accepts, the order is to wait for
// approval again) and "İptal". Controls: memHATAACK, btnTekrarDene, btnIptal. GUI thread only.
#include <QDialog>

namespace trelvanto::content::ui {

class TfrmHataAciklama : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHataAciklama(const QString& hataAck, QWidget* parent = nullptr);
};

} // namespace trelvanto::content::ui
