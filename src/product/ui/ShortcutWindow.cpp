/*
 * Builds the modal key-help dialog. Two fixed lists of shortcut keys are turned into text by lines
 * and shown in read-only memos laid side by side. The second memo is created only for a
 * representative, and the fixed window width follows that choice.
 */
#include "product/ui/ShortcutWindow.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::product::ui {

namespace {

// Each pair becomes one "key : what" line, and the lines are joined by newlines with none at the
// end; a description holding its own newline, such as the one for Ctrl + N, spans two lines.
QString lines(std::initializer_list<std::pair<const char*, const char*>> keys) {
    QStringList out;
    for (const auto& [key, what] : keys)
        out << QString::fromUtf8(key) + QStringLiteral(" : ") + QString::fromUtf8(what);
    return out.join(u'\n');
}

QPlainTextEdit* memo(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // With no wrapping, a long line scrolls sideways instead of splitting.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

} // namespace

QString customerShortcutText() {
    return lines({{"Enter", "Bul"},
                  {"F3", "Temizle"},
                  {"F12", "İskonto Ekranı"},
                  {"Ctrl + F", "Hızlı Arama"},
                  {"Ctrl + S", "Sepet"},
                  {"Ctrl + R", "Resim"},
                  {"Ctrl + H", "Hesap Makinası"},
                  {"Ctrl + D", "Muadil Stoklar"},
                  {"F11", "Banner Ekranı"}});
}

QString representativeShortcutText() {
    return lines({{"Ctrl + M", "Plasiyer Açık Sepet Rehberi"},
                  {"Ctrl + N", "Tüm Plasiyer Açık Sepet \nRehberi"},
                  {"Ctrl + B", "Müşteri Açık Sepet Rehberi"},
                  {"Ctrl + 1", "Müşteri Değiştirme Rehberi"},
                  {"Ctrl + X", "Müşteri Bilgileri"}});
}

TfrmTusBilgi::TfrmTusBilgi(bool representative, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmTusBilgi"));
    setWindowTitle(QStringLiteral("Tuş Bilgisi"));
    setModal(true);
    memMusteri_ = memo(QStringLiteral("memMusteri"), customerShortcutText(), this);
    auto* memos = new QHBoxLayout;
    memos->addWidget(memMusteri_);
    // Without representative, memPlasiyer_ keeps its nullptr.
    if (representative) {
        memPlasiyer_ = memo(QStringLiteral("memPlasiyer"), representativeShortcutText(), this);
        memos->addWidget(memPlasiyer_);
    }
    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // Tamam accepts the dialog, closing it with the Accepted result.
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(memos, 1);
    layout->addWidget(btnTamam, 0, Qt::AlignRight);
    // Width 541 leaves room for both memos and 235 for one; the height is 260 either way, and the
    // fixed size stops the user from resizing.
    setFixedSize(representative ? 541 : 235, 260);
}

} // namespace trelvanto::product::ui
