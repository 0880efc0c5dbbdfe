#pragma once
// Every call of the table-backed ERP passes through its gate, which writes it into the call log
// and raises the fault a test planned for it (FailingErp). The log reads like "SetHeader:CariKod",
// "AddLine", "Save", in the order the calls were made.
#include "erp/ErpTypes.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace trelvanto::erp {

class CallGate {
public:
    // Fails the n-th call (from 1) of that kind; `field` narrows SetHeader/GetHeader to one
    // header field and SetLine to one line field (as an int of the enum; -1 any field).
    void planFault(ErpCall call, QString text, int occurrence = 1, int field = -1);
    void clearFaults();

    // Logs the call, then throws ErpError when a fault is planned for it.
    void pass(ErpCall call, int field = -1);
    void pass(ErpCall call, HeaderField field) { pass(call, static_cast<int>(field)); }
    void pass(ErpCall call, LineField field) { pass(call, static_cast<int>(field)); }

    const QStringList& log() const { return log_; }
    void clearLog() { log_.clear(); }

private:
    struct Fault {
        ErpCall call;
        int field;
        QString text;
        int occurrence;
    };
    static QString entry(ErpCall call, int field);

    std::vector<Fault> faults_;
    QHash<QString, int> counts_; // by call and field
    QHash<int, int> callCounts_; // by call
    QStringList log_;
};

} // namespace trelvanto::erp
