#pragma once
// TfrmIstekSikayet, "İstek Öneri Bildirimi": a tool window of 436 by 353 pixels with the header
// "İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz...", the memo memMesaj (the Enter key
// does nothing in it) and the buttons "Gönder" (btnGonder) and "İptal" (btnIptal). "Gönder"
// writes the request (notices/RequestForm.h) and closes; an empty memo keeps the form open with
// "Mesaj Boş geçilemez". GUI thread only.
#include <QDialog>

class QPlainTextEdit;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::notices::ui {

class TfrmIstekSikayet : public QDialog {
    Q_OBJECT
public:
    // `site` may be null (no connection): "Gönder" then writes nothing and keeps the form.
    TfrmIstekSikayet(db::Database* site, const shell::TProgramUser& user, Interaction& interaction,
                     QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return memo_; }
    void gonder(); // "Gönder"

Q_SIGNALS:
    // The request could not be written; the form stays open.
    void errorOccurred(const std::exception& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database* site_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    QPlainTextEdit* memo_;
};

} // namespace trelvanto::notices::ui
