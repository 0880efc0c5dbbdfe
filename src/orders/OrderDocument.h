#pragma once
// How an order of this system becomes an ERP customer-order document: the header values and
// the line values, set in the ERP's fixed order on a new document (kind 7).
#include "db/RecordSet.h"

#include <QDate>
#include <QString>

namespace trelvanto::erp {
class Document;
}
namespace trelvanto::shell {
class TProperties;
}

namespace trelvanto::orders {

// ReelCode: the stock code cut before its first "_K" ("ABC_K1_K2" -> "ABC", "_K1" -> ""); a
// code without "_K" unchanged.
QString ReelCode(const QString& stockCode);

// The order note in the three 100-character header explanations ACIK8, ACIK9 and ACIK10
// (shorter or empty pieces when the note is shorter).
struct NotePieces {
    QString acik8;
    QString acik9;
    QString acik10;
};
NotePieces splitOrderNote(const QString& note);

// What the transfer decides besides the order itself.
struct DocumentChoices {
    QString number;          // the document number (may be empty: the ERP then refuses it)
    QDate date;              // the five header dates
    bool conditions = false; // KosulKontrol for the branch and the order's ISKOSUL
    QString plasiyerKodu;    // the header's sales rep (kart_plasiyer_kodu or the chosen code)
};

// Gives the new document its setting (prices not from the stock card), the header values 1..14
// and each line's values 1..12, in that order, from the order record (OrderRecord.h) and its
// lines (ap_SiparisDetayKalem). Does not save. Throws erp::ErpError from the first failing call.
void fillOrderDocument(erp::Document& document, const db::Row& order, const db::RecordSet& lines,
                       const DocumentChoices& choices, const shell::TProperties& properties);

} // namespace trelvanto::orders
