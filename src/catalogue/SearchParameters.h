#pragma once
// What a catalogue search sends to the site: the procedure (by result view) and its fourteen
// named parameters, collected from the criteria with the company-brand overrides applied.
#include "catalogue/SearchCriteria.h"
#include "db/Params.h"

#include <QStringList>

namespace trelvanto::catalogue {

// The two result views. The list view shows a small picture icon (IMG) and searches with
// ap_Liste; the catalogue view shows the pictures themselves (STOK_IMG) and searches with
// ap_ListeNew. A session starts in the list view; the settings load switches to the catalogue
// view when KATALOG_GORUNUM is on.
enum class SearchView { List, Catalogue };

// What the picture column, the view button and the search look like in one view.
struct ViewSettings {
    QString pictureField;  // "IMG" / "STOK_IMG"
    QString pictureEditor; // "imgGorunum" (small icon) / "imgGorunum2" (large picture)
    int pictureWidth = 0;  // 42 / 200
    QString buttonCaption; // btnGorunum while in this view: "Katalog Görünüm" / "Liste Görünüm"
    QString procedure;     // "ap_Liste" / "ap_ListeNew"
};

ViewSettings viewSettings(SearchView view);
inline QString searchProcedure(SearchView view) {
    return viewSettings(view).procedure;
}
inline SearchView otherView(SearchView view) {
    return view == SearchView::List ? SearchView::Catalogue : SearchView::List;
}

// The parameter names in the order of the call: METIN, MARKA, CARIKOD, ANAGRUP, ALTGRUP1,
// ALTGRUP2, ARACMARKA, ARACMODEL, MUADIL, TAMAMLAYICI, STOKDURUM, KMP, YENI, ISPLASIYER.
const QStringList& searchParameterNames();

// The statement a server with procedures of its own is sent:
// "EXEC <procedure> :METIN,:MARKA,...,:ISPLASIYER".
QString searchStatement(const QString& procedure);

// The fourteen parameters of a search:
//  METIN, MARKA, MUADIL, TAMAMLAYICI: the texts as given (never trimmed);
//  CARIKOD: the customer acted for; ISPLASIYER: the user is a representative;
//  ANAGRUP: the main category's value followed by "%" when an item from index 1 is selected,
//           else empty (the empty first item sends "");
//  ALTGRUP1, ALTGRUP2, STOKDURUM: the selected item's value, else empty (the blank stock-status
//           item sends " ");
//  ARACMARKA, ARACMODEL: the texts; KMP, YENI: the check boxes (bool).
// Then the overrides by exact (case-sensitive) company brand:
//  "dravin": spare flag checked -> ALTGRUP1 "E"; group code not empty -> ALTGRUP2 "E";
//  "Yepso", "melduz": ANAGRUP = manufacturer part number, ALTGRUP1 = group code.
db::Params searchParams(const SearchCriteria& criteria, const QString& cariKodu, bool isPlasiyer,
                        const QString& companyBr);

} // namespace trelvanto::catalogue
