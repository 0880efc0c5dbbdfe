#pragma once
// The window "Robot Kelime Kayıtları" (TfrmRobot) on the base record form: "Doğru Kelime"
// (edtDogru, capitals, not bound), "Yanlış Kelimeler" (edtYanlis, capitals, bound to y_kelime of
// the edited row) and the read-only list grdRobot of every correction ("Sıra No", "Doğru
// Kelime", "Yanlış Kelimeler"; no sorting). The steps are product::RobotCorrections; database
// errors go to `report`. Opened modally by the office button "Robot Kelime Kayıtları" (page
// "İşlemler"). GUI thread only.
#include "forms/ui/BaseForm.h"
#include "product/Corrections.h"

#include <exception>
#include <functional>

class QLineEdit;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::product::ui {

class TfrmRobot : public forms::ui::TBaseForm {
    Q_OBJECT
public:
    // `db` and `interaction` must outlive the form; `report` is required.
    TfrmRobot(db::Database& db, Interaction& interaction,
              std::function<void(const std::exception&)> report, QWidget* parent = nullptr);

    QLineEdit* edtDogru() const { return edtDogru_; }
    QLineEdit* edtYanlis() const { return edtYanlis_; }
    grid::ui::GridView* list() const { return grdRobot_; }

    void btnSILClick() override;
    void btnKAYDETClick() override;
    void btnVAZGECClick() override;
    void btnEkleClick() override;

    // Leaving "Doğru Kelime" (also run by the focus leaving it).
    void edtDogruExit();

protected:
    bool confirmDelete() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadList();
    void afterWrite(); // after a save or a delete
    void showWrongWords();
    void guarded(const std::function<void()>& step);

    db::Database& db_;
    Interaction& interaction_;
    std::function<void(const std::exception&)> report_;
    RobotCorrections corrections_;
    QLineEdit* edtDogru_;
    QLineEdit* edtYanlis_;
    grid::ui::GridView* grdRobot_;
    bool started_ = false;
};

} // namespace trelvanto::product::ui
