#pragma once
// The values of one document of the table-backed ERP as they are set, checked and converted on
// the way in, and the totals the ERP works out from its lines.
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

// The net unit price: the value set, or the gross price after the six cascaded discounts, as the
// ERP works it out (ErpArithmetic.h: 4 decimals after every step).
double netPrice(const LineValues& line);

// The header's totals by the ERP's arithmetic (ErpArithmetic.h), each to 4 decimals.
struct DocumentTotals {
    int lineCount = 0;
    double gross = 0;    // sum of the line gross amounts
    double discount = 0; // gross minus the line net amounts
    double vat = 0;
    double total = 0; // net amounts plus VAT (prices without VAT) or net amounts (with VAT)
};

DocumentTotals documentTotals(const DocumentRecord& record);

} // namespace trelvanto::erp
