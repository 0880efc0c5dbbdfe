#pragma once
// The quick-customer panel pnlCari of the basket page (representatives, when the site turns on
// SepetRehber_HizliCari): its four filters "Tümü", "Sepet", "Online" and "Ara", the statement
// behind qrySolPanel and the cards' rows.
//
// The statement lists VW_CARIBAKIYE with the overdue amount GECIKME
// (af_YaslandirmaToplami(CARI_KOD, BAKIYE, :VADE, 720), VADE = Vade_GecmisGun), narrowed by the
// filter in force and by every restriction line of the representative, ordered by CARI_KOD.
//  * "Sepet": customers with basket lines (tb_sepet).
//  * "Online": customers on line, from the same source as ap_OnlineMusteri
//    (site::onlineCustomerCodesSql).
//  * "Ara": code followed by title contains the edit's text after ToLegacyTurkish. The text is
//    bound, never spliced, and both sides pass through af_EngChange as in the lookups, so the
//    match ignores letter case and Turkish letters (ş finds þ) on every server alike; "%" and
//    "_" typed stay wildcards, a quote or backslash matches itself.
#include "db/Database.h"
#include "grid/ColumnSpec.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::customer {

// The panel's filters; the tags of btnSepetCari, btnOnlineCari and btnAraCari say which of the
// last three is in force, none meaning "Tümü".
enum class PanelFilter { Tumu, Sepet, Online, Ara };

// The filter buttons' tags: at most one is 1. Plain data.
class PanelFilterTags {
public:
    // A filter button was pressed with the edit holding `searchText`: "Tümü" clears every tag,
    // the others set their own and clear the rest. Returns whether the panel is to be reloaded:
    // "Ara" with an empty text does nothing at all (tags unchanged, no reload).
    bool press(PanelFilter button, const QString& searchText);

    PanelFilter current() const { return current_; }
    // 1 for the button of the filter in force, else 0 ("Tümü" has no tag: always 0).
    int tag(PanelFilter button) const;

private:
    PanelFilter current_ = PanelFilter::Tumu;
};

// The overdue window of the panel's GECIKME, in days.
inline constexpr int kPanelAgingWindowDays = 720;

struct PanelStatement {
    QString sql; // lines joined by '\n'
    db::Params params;

    QStringList lines() const { return sql.split(u'\n'); }
};

// The statement for a filter. `searchText` is read for "Ara" only; `restrictions` are the
// representative's lines, appended in order, each on its own line.
PanelStatement buildPanelStatement(db::Backend backend, PanelFilter filter,
                                   const QString& searchText, const QStringList& restrictions,
                                   int vadeGecmisGun);

// Runs the statement for the user's restriction lines and the settings' Vade_GecmisGun. Nothing
// (no statement run) unless the site turns the panel on (SepetRehber_HizliCari) and the user is
// a representative. Throws db::DbError.
std::optional<db::RecordSet> loadCustomerPanel(db::Database& site, const shell::TProgramUser& user,
                                               const shell::TProperties& properties,
                                               PanelFilter filter, const QString& searchText);

// The rows of each card: "Cari Kod", "Cari İsim" (two lines), "Koşul Kodu", "Bakiye" and
// "Vadesi Geçmiş", the amounts as ",0.00;-,0.00".
std::vector<grid::ColumnSpec> panelCardRows();

} // namespace trelvanto::customer
