#pragma once
// The update wizard "Program Güncelleme" (centred on the desktop): it starts checking the
// update server at once, says what it finds ("Yeni sürüm mevcut.", "Güncelleme tamamlandı ...",
// "Sunucu veya güncelleme bağlantısı kurulamadı", a refusal) and installs the new version on a
// thread of its own, so the window stays responsive. "Tamam" closes it once the run has ended;
// the dialog is accepted when the program was updated.
//
// Controls: lblDurum, prgDurum, btnTamam. GUI thread only.
#include "content/Updater.h"

#include <QDialog>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace trelvanto::content::ui {

struct UpdateRequest {
    UpdateSource source;
    QString installFolder;
    QString programVersion;
    QString requiredVersion; // the site's VERSIYON; empty: none
    bool newerOnly = false;  // the sign-in's check
};

class TfrmGuncelleme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGuncelleme(UpdateRequest request, QWidget* parent = nullptr);
    ~TfrmGuncelleme() override;

    // Starts the run (showing the window starts it too); once only.
    void start();
    bool finished() const { return outcome_.has_value(); }
    const std::optional<UpdateOutcome>& outcome() const { return outcome_; }

Q_SIGNALS:
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void finish(const UpdateOutcome& outcome);

    UpdateRequest request_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* ok_;
    QThread* worker_ = nullptr;
    std::optional<UpdateOutcome> outcome_;
};

} // namespace trelvanto::content::ui
