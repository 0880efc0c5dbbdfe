/*
 * Logs every call that passes the gate and throws the ErpError a test planned for it. pass names
 * the call through entry, appends it to the log, and counts it both per name-with-field and per
 * call kind. Then it checks every planned fault of that kind. clearFaults also resets both
 * counters, so occurrences count again from 1.
 */
#include "erp/CallGate.h"

#include "erp/ErpError.h"

namespace trelvanto::erp {

void CallGate::planFault(ErpCall call, QString text, int occurrence, int field) {
    faults_.push_back({call, field, std::move(text), occurrence});
}

void CallGate::clearFaults() {
    faults_.clear();
    counts_.clear();
    callCounts_.clear();
}

QString CallGate::entry(ErpCall call, int field) {
    if (field < 0) {
        // A call without a field is logged by its bare name, as in "Save".
        return callName(call);
    }
    switch (call) {
    case ErpCall::SetHeader:
    case ErpCall::GetHeader:
        return callName(call) + u':' + fieldName(static_cast<HeaderField>(field));
    case ErpCall::SetLine:
        return callName(call) + u':' + fieldName(static_cast<LineField>(field));
    default:
        // Other calls with a field show the field as a number, because only the header and line
        // calls have field enums to name.
        return callName(call) + u':' + QString::number(field);
    }
}

void CallGate::pass(ErpCall call, int field) {
    const QString name = entry(call, field);
    log_.append(name);
    // Counting happens before matching, so the first call is occurrence 1, and the call is already
    // logged when its fault throws.
    const int ofField = ++counts_[name];
    const int ofCall = ++callCounts_[static_cast<int>(call)];
    for (const Fault& fault : faults_) {
        if (fault.call != call) {
            continue;
        }
        // A fault on SetHeader with field CariKod and occurrence 2 throws on the second
        // "SetHeader:CariKod", however many other SetHeader fields came in between. A fault
        // without a field counts every SetHeader.
        if (fault.field < 0 ? fault.occurrence == ofCall
                            : (fault.field == field && fault.occurrence == ofField)) {
            throw ErpError(fault.text);
        }
    }
}

} // namespace trelvanto::erp
