#pragma once
// The special aging screen "Yaşlandırma Hesaplama" (YaslandirmaRaporu2): ap_GetYaslandirmaRNK
// for a customer, its header boxes and rows, and whether the account is flagged (the first row's
// Kirmizimi). Flagged rows are drawn in the flag colour. No widgets. GUI thread only.
#include "db/RecordSet.h"
#include "grid/ColumnSpec.h"

#include <QString>
#include <utility>
#include <vector>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::accounts {

// "VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE RENKLENDİRİLMİŞTİR."
QString agingScreenNote();

// Red 255, green 120, blue 119.
grid::Colour agingFlagColour();

struct AgingScreen {
    db::RecordSet rows;
    // The header boxes in screen order: label and value ("Kod:", "Ünvanı :", ...).
    std::vector<std::pair<QString, QString>> header;
    bool flagged = false;
};

// Runs ap_GetYaslandirmaRNK. Without rows: empty rows, no header values, not flagged. An error
// reading the outputs shows the caution "Hata : " + text; an error reading the first row's flag
// shows the caution "hata " + text (not flagged). Throws db::DbError.
AgingScreen YaslandirmaRaporu2(db::Database& site, const QString& cariKod,
                               Interaction& interaction);

// The grid's columns and footer ("Tutar" summed in "#,###.##") and the row colour hook.
std::vector<grid::ColumnSpec> agingScreenColumns();
std::vector<grid::FooterSummary> agingScreenFooters();
grid::GridHooks agingScreenHooks();

} // namespace trelvanto::accounts
