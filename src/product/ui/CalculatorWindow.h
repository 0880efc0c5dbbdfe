#pragma once
// The calculator window TfrmCalculator ("Hesap Makinası", Ctrl+H): a modal, stay-on-top tool
// window filled by a calculator: the display edtGosterge, the memory keys MC MR MS M+ M−, CE, C,
// backspace, ±, the digits, the decimal comma, ÷ × − +, % and =. It works with the keyboard too:
// digits, ',' or '.', + - * /, '%', '=' or Enter, Backspace, Delete (CE); Esc closes it. The
// opener frees it when it closes. GUI thread only.
#include "product/Calculator.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace trelvanto::product::ui {

class TfrmCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget* parent = nullptr);

    QString display() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    CalculatorEngine engine_;
    QLineEdit* edtGosterge_;
    QLabel* lblHafiza_;
};

} // namespace trelvanto::product::ui
