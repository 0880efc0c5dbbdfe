#pragma once
// The lookup kinds: for each, the dialog's caption and width, the view it lists, the column it
// returns, its filter fields (one filter box and one grid column each, in creation order), its
// ordering and the filter box focused on opening. Table and column names in lookup SQL come
// only from here, never from what the user types.
#include "grid/ColumnSpec.h"

#include <QString>
#include <vector>

namespace trelvanto::lookup {

// In their fixed order, ordinal 0 to 10.
enum TRehberListType {
    rbCari,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri,
    rbMarka,
};
inline constexpr int kLookupKindCount = 11;

struct LookupField {
    QString name;    // column of the view, also the filter box's name
    QString caption; // label and grid column caption
    int width = 0;   // grid column width in pixels
    // How the grid column shows the value; Auto shows it by its type. A view that gives a number
    // as text (to be filtered by its digits) names Number and a pattern here.
    grid::DisplayKind display = grid::DisplayKind::Auto;
    QString format;
};

struct LookupKind {
    TRehberListType type = rbCari;
    QString caption;   // form caption
    QString tableName; // everything after "from": the view and an always-true where clause
    QString returnField;
    std::vector<LookupField> fields;
    QString sortField;   // after " ORDER BY "; empty: no ordering
    QString focusField;  // filter box focused on opening; empty: none
    int formWidth = 682; // client width of the dialog
};

// The configuration of one kind. `type` must be one of the eleven kinds.
const LookupKind& lookupKind(TRehberListType type);

} // namespace trelvanto::lookup
