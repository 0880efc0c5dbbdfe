#pragma once
// The values of one document of the table-backed ERP as they are set, checked and converted on
// the way in, and the totals the ERP works out from its lines.
#include "erp/ErpArithmetic.h"
#include "erp/ErpTypes.h"

#include <QVariant>
#include <array>
#include <vector>

namespace trelvanto::erp {

using HeaderValues = std::array<QVariant, kHeaderFieldCount>;
using LineValues = std::array<QVariant, kLineFieldCount>;

struct DocumentRecord {
    DocumentKind kind = DocumentKind::CustomerOrder;
    int branch = 0;
    QString erpUser; // KAYITYAPANKUL
    HeaderValues header;
    std::vector<LineValues> lines;

    const QVariant& operator[](HeaderField field) const {
        return header[static_cast<std::size_t>(field)];
    }
    QVariant& operator[](HeaderField field) { return header[static_cast<std::size_t>(field)]; }
};

inline const QVariant& valueOf(const LineValues& line, LineField field) {
    return line[static_cast<std::size_t>(field)];
}
inline QVariant& valueOf(LineValues& line, LineField field) {
    return line[static_cast<std::size_t>(field)];
}

// The value as the field keeps it: text (with its greatest length), QDate, QDateTime, bool,
// double or int. An invalid or null value clears the field. Throws ErpError for a value that
// does not fit ("Aciklama en çok 50 karakter olabilir", "Miktar için geçersiz değer: abc").
QVariant headerValue(HeaderField field, const QVariant& value);
QVariant lineValue(LineField field, const QVariant& value);

// The line's prices as the ERP keeps them, without VAT (ErpArithmetic.h): with `vatIncluded`
// (the document's KdvDahil) the prices sent are taken out of their VAT first.
// The gross unit price.
double grossPrice(const LineValues& line, bool vatIncluded);
// The net unit price: the value set, or the gross price after the six cascaded discounts, as the
// ERP works it out (4 decimals after every step).
double netPrice(const LineValues& line, bool vatIncluded);
// The document's three general discount rates (0 where not set).
GeneralRates generalRates(const DocumentRecord& record);

// The header's totals by the ERP's arithmetic (ErpArithmetic.h), each to 4 decimals, without
// VAT whatever KdvDahil says.
struct DocumentTotals {
    int lineCount = 0;
    double gross = 0;    // sum of the line gross amounts
    double discount = 0; // gross minus the line net amounts after the general discounts
    double vat = 0;
    double total = 0;       // net amounts plus VAT
    GeneralRates general{}; // amounts of the three general discounts (part of the discount)
};

DocumentTotals documentTotals(const DocumentRecord& record);

} // namespace trelvanto::erp
