/*
 * Builds the aging screen page: a red note, a grid of twelve read-only header boxes and a grid
 * view set up from the aging screen's columns, footers and hooks. show() fills the boxes by
 * matching header labels and hands the rows to the grid.
 */
#include "accounts/ui/AgingScreenPage.h"

#include "grid/ui/GridView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace trelvanto::accounts::ui {

AgingScreenPage::AgingScreenPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlYaslandirma"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* note = new QLabel(agingScreenNote(), this);
    note->setObjectName(QStringLiteral("lblYaslandirmaNot"));
    note->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    layout->addWidget(note);

    auto* header = new QGridLayout;
    const QStringList labels{QStringLiteral("Kod:"),
                             QStringLiteral("Ünvanı :"),
                             QStringLiteral("Adres :"),
                             QStringLiteral("İl / İlçe"),
                             QStringLiteral("Telefon :"),
                             QStringLiteral("MKÖ:"),
                             QStringLiteral("OPS:"),
                             QStringLiteral("SCL:"),
                             QStringLiteral("NOT:"),
                             QStringLiteral("Toplam Gecikme Günü"),
                             QStringLiteral("Kabuledilebilir Gecikme Günü :"),
                             QStringLiteral("Vade Kontrol  :")};
    for (int i = 0; i < labels.size(); ++i) {
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        // The boxes are named edtYaslandirma1 to edtYaslandirma12 in label order.
        box->setObjectName(QStringLiteral("edtYaslandirma%1").arg(i + 1));
        // Six rows per pair of columns. For example, i = 6 ("OPS:") gives row 0 and column 2, with
        // its box in column 3, so labels 7 to 12 form the right-hand half.
        const int row = i % 6;
        const int column = (i / 6) * 2;
        header->addWidget(new QLabel(labels.at(i), this), row, column);
        header->addWidget(box, row, column + 1);
        boxes_.emplace_back(labels.at(i), box);
    }
    // The left value column (1) gets twice the stretch of the right one (3).
    header->setColumnStretch(1, 2);
    header->setColumnStretch(3, 1);
    layout->addLayout(header);

    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdYaslandirma"));
    grid_->setColumns(agingScreenColumns());
    grid_->setFooters(agingScreenFooters());
    grid_->setHooks(agingScreenHooks());
    grid_->setSortingEnabled(false);
    layout->addWidget(grid_, 1);
}

void AgingScreenPage::show(const AgingScreen& screen) {
    for (auto& [label, box] : boxes_) {
        QString value;
        // When several header entries share a label, the last one wins. A box with no matching
        // entry is emptied, so old values never remain.
        for (const auto& [name, text] : screen.header) {
            if (name == label)
                value = text;
        }
        box->setText(value);
    }
    grid_->setRecordSet(screen.rows);
}

QLineEdit* AgingScreenPage::headerBox(const QString& label) const {
    for (const auto& [name, box] : boxes_) {
        if (name == label)
            return box;
    }
    // Labels must match exactly, spacing and colon included.
    return nullptr;
}

} // namespace trelvanto::accounts::ui
