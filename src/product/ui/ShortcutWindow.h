#pragma once
// The shortcut window TfrmTusBilgi ("Tuş Bilgisi"): the keys every user has (memMusteri) and,
// for sales representatives, their own keys beside it (memPlasiyer; the window is then 541 px
// wide instead of 235). "Tamam" closes it. GUI thread only.
#include <QDialog>

class QPlainTextEdit;

namespace trelvanto::product::ui {

// The two lists as the memos show them, one key a line: "<key> : <what it does>".
QString customerShortcutText();
QString representativeShortcutText();

class TfrmTusBilgi : public QDialog {
    Q_OBJECT
public:
    TfrmTusBilgi(bool representative, QWidget* parent = nullptr);

private:
    QPlainTextEdit* memMusteri_;
    QPlainTextEdit* memPlasiyer_ = nullptr;
};

} // namespace trelvanto::product::ui
