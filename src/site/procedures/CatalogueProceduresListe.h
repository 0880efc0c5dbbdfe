#pragma once
// ap_Liste and ap_ListeNew: the catalogue search (columns in CatalogueProcedures.h).
#include "db/Procedures.h"

namespace trelvanto::site {

// withPictures: ap_ListeNew, which adds STOK_IMG (the first picture's bytes) after IMG.
db::ProcResult catalogueList(db::Database& db, const db::Params& params, bool withPictures);

// Sorts rows the way every catalogue list is ordered, the same on both servers: by the folded
// text of the key column (Turkish letters next to their plain ones), then by the text itself.
void sortRowsByText(std::vector<QVariantList>& rows, int keyColumn);

} // namespace trelvanto::site
