#pragma once
// Saving a document of the table-backed ERP into the ERP tables. Internal to the table-backed
// ERP; the layout is described in TableErp.h.
#include "erp/DocumentRecord.h"

namespace trelvanto::db {
class Database;
}

namespace trelvanto::erp {

// Checks the document (number, customer card, lines, quantities, warehouses of a waybill,
// the order lines a waybill serves) and writes it in one transaction, joining one the
// connection has open. Throws ErpError; nothing is written then.
void writeDocument(db::Database& db, const DocumentRecord& record);

} // namespace trelvanto::erp
