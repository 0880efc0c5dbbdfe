#pragma once
// The shared confirmation dialog "Onay": the question, "Evet" (default) and
// "Hayır". Only "Evet" confirms; "Hayır", Esc and the close box do not.
// Logic reaches it only through Interaction::confirm.
#include <QDialog>

namespace trelvanto::ui {

class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    // Controls: lblSoru (the question, plain text), btnEvet (default), btnHayir.
    explicit ConfirmDialog(const QString& question, QWidget* parent = nullptr);

    // Asks modally; true only when the user chose "Evet". GUI thread only.
    static bool ask(QWidget* parent, const QString& question);

    // The answer of the last showing: true only after "Evet".
    bool confirmed() const { return confirmed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool confirmed_ = false;
};

} // namespace trelvanto::ui
