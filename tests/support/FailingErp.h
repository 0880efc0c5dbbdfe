#pragma once
// The table-backed ERP that fails on chosen calls, for tests: a planned call raises ErpError
// with the given text instead of doing its work; every other call works as in TableErpLibrary.
//
//   FailingErp erp(site);
//   erp.failOn(ErpCall::Save, "Kayıt kilitli");           // the first save fails
//   erp.failOnHeader(HeaderField::CariKod, "Cari yok");   // setting the customer fails
#include "erp/TableErp.h"

namespace trelvanto::erp {

class FailingErp : public TableErpLibrary {
public:
    using TableErpLibrary::TableErpLibrary;

    // The n-th call (from 1) of that kind fails.
    void failOn(ErpCall call, const QString& text, int occurrence = 1) {
        gate_->planFault(call, text, occurrence);
    }
    // Setting that header value (its n-th time) fails.
    void failOnHeader(HeaderField field, const QString& text, int occurrence = 1) {
        gate_->planFault(ErpCall::SetHeader, text, occurrence, static_cast<int>(field));
    }
    // Reading that header value (its n-th time) fails.
    void failOnHeaderRead(HeaderField field, const QString& text, int occurrence = 1) {
        gate_->planFault(ErpCall::GetHeader, text, occurrence, static_cast<int>(field));
    }
    // Setting that line value (its n-th time, over all lines) fails.
    void failOnLine(LineField field, const QString& text, int occurrence = 1) {
        gate_->planFault(ErpCall::SetLine, text, occurrence, static_cast<int>(field));
    }
    void clearFaults() { gate_->clearFaults(); }
};

} // namespace trelvanto::erp
