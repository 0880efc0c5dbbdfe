#pragma once
// The declared grids of the product pages.
//
// "Kritik Stok Raporu" (tabKritikStok of the office users' page): "Yenile" (btnKritikYenile)
// runs "EXEC ap_KritikStok"; the read-only grid grdKritikStok lists the columns of the report,
// quantities as ",0.;-,0.", prices as ",0.00;-,0.00".
#include "grid/ColumnSpec.h"
#include "pages/PageSpec.h"

#include <vector>

namespace trelvanto::product {

pages::PageSpec criticalStockPage();

// The OEM numbers list of tabOemNumaralari: BILGI under "Oem Numaraları".
std::vector<grid::ColumnSpec> oemNumberColumns();
// The catalogue list of tabKatalog: katalogisim "Katalog Adresleri", katalogadres hidden.
std::vector<grid::ColumnSpec> catalogueColumns();

} // namespace trelvanto::product
