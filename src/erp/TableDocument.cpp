/*
 * Keeps a table-backed ERP document in memory: the header and line objects write through their
 * owning TableDocument into its DocumentRecord, and only save() writes that record to the company
 * database. Nearly every call first passes the company's call gate under its ErpCall name and then
 * calls company_->db(). Lines are made by addLine from the stock card and reached again by
 * position. The condition calls set payment days and dates on the header, and on lines fetched
 * through conditionLine.
 */
#include "erp/TableDocument.h"

#include "db/Database.h"
#include "erp/DocumentNumbers.h"
#include "erp/DocumentWriter.h"

namespace trelvanto::erp {

void TableHeader::set(HeaderField field, const QVariant& value) {
    document_.gate().pass(ErpCall::SetHeader, field);
    document_.company_->db();
    // The value passes through headerValue before it is kept; a field set twice keeps the last
    // value.
    document_.record_[field] = headerValue(field, value);
}

QVariant TableHeader::value(HeaderField field) const {
    document_.gate().pass(ErpCall::GetHeader, field);
    document_.company_->db();
    return document_.record_[field];
}

void TableLine::set(LineField field, const QVariant& value) {
    document_.gate().pass(ErpCall::SetLine, field);
    document_.company_->db();
    if (field == LineField::StokKodu) {
        throw ErpError(QStringLiteral("Kalemin stok kodu değiştirilemez."));
    }
    // The line finds its values in record_.lines by its position; lines are only ever appended, so
    // the position stays valid.
    valueOf(document_.record_.lines.at(static_cast<std::size_t>(position_)), field) =
        lineValue(field, value);
}

QVariant TableLine::value(LineField field) const {
    // Unlike reading a header value, reading a line value passes no gate and calls no db().
    return valueOf(document_.record_.lines.at(static_cast<std::size_t>(position_)), field);
}

TableDocument::TableDocument(std::shared_ptr<CompanyState> company, DocumentKind kind)
    : company_(std::move(company)), header_(*this) {
    record_.kind = kind;
    // The branch and the ERP user are copied when the document is made, so later changes to the
    // company state do not reach the document.
    record_.branch = company_->branch;
    record_.erpUser = company_->erpUser;
}

void TableDocument::setPricesFromStockCard(bool on) {
    gate().pass(ErpCall::DocumentSetting);
    company_->db();
    pricesFromCard_ = on;
}

Header& TableDocument::header() {
    company_->db();
    return header_;
}

QString TableDocument::nextNumber(const QString& series) {
    gate().pass(ErpCall::NextNumber);
    db::Database& db = company_->db();
    return asErp([&] { return drawDocumentNumber(db, record_.kind, series); });
}

Line& TableDocument::addLine(const QString& stockCode) {
    gate().pass(ErpCall::AddLine);
    db::Database& db = company_->db();
    // The code is trimmed and passed through lineValue before the empty check, so a code made only
    // of blanks is refused.
    const QString code = lineValue(LineField::StokKodu, stockCode.trimmed()).toString();
    if (code.isEmpty()) {
        throw ErpError(QStringLiteral("Kalemin stok kodu verilmemiş."));
    }
    const db::RecordSet card = asErp([&] {
        return db.query(QStringLiteral("SELECT KDV_ORANI, SATIS_FIAT1, SAT_DOV_TIP FROM TBLSTSABIT "
                                       "WHERE STOK_KODU = :STOK_KODU"),
                        {{QStringLiteral("STOK_KODU"), code}});
    });
    if (card.isEmpty()) {
        throw ErpError(QStringLiteral("Stok kartı bulunamadı: %1").arg(code));
    }
    const db::Row stock = card.row(0);
    LineValues line;
    valueOf(line, LineField::StokKodu) = code;
    valueOf(line, LineField::Miktar) = 0.0;
    valueOf(line, LineField::KdvOrani) = stock.toDouble(QStringLiteral("KDV_ORANI"));
    // With stock-card prices off, the line starts at price 0 in lira. With them on, a card with
    // SAT_DOV_TIP 2 and SATIS_FIAT1 10 gives a gross price of 10, currency 2 for the line and for
    // its price, and a currency price of 10; a lira card (currency 0) leaves the currency price at
    // 0.
    const int currency = pricesFromCard_ ? stock.toInt(QStringLiteral("SAT_DOV_TIP")) : 0;
    const double price = pricesFromCard_ ? stock.toDouble(QStringLiteral("SATIS_FIAT1")) : 0.0;
    valueOf(line, LineField::BrutFiyat) = price;
    valueOf(line, LineField::DovizTipi) = currency;
    valueOf(line, LineField::FiyatDovizTipi) = currency;
    valueOf(line, LineField::DovizFiyati) = currency != 0 ? price : 0.0;
    record_.lines.push_back(line);
    // The new line's position is the list size taken before the push, so it matches the index of
    // the values appended to record_.lines just above.
    lines_.push_back(std::make_unique<TableLine>(*this, static_cast<int>(lines_.size())));
    return *lines_.back();
}

TableLine& TableDocument::lineAt(int position) {
    company_->db();
    if (position < 0 || position >= lineCount()) {
        throw ErpError(QStringLiteral("Belgede %1. sırada kalem yok.").arg(position));
    }
    return *lines_[static_cast<std::size_t>(position)];
}

Line& TableDocument::line(int position) {
    gate().pass(ErpCall::GetLine);
    return lineAt(position);
}

Line& TableDocument::conditionLine(int position) {
    gate().pass(ErpCall::GetConditionLine);
    TableLine& found = lineAt(position);
    // Only after applyConditions, and until setWithoutConditions(true), does fetching a line copy
    // the header's payment days onto it and set its due date: a document date of 1 March with 30
    // days gives 31 March.
    if (withConditions_) {
        LineValues& values = record_.lines[static_cast<std::size_t>(position)];
        const int days = record_[HeaderField::OdemeGunu].toInt();
        valueOf(values, LineField::OdemeGunu) = days;
        valueOf(values, LineField::VadeTarihi) = documentDate().addDays(days);
    }
    return found;
}

QDate TableDocument::documentDate() const {
    const QDate date = record_[HeaderField::Tarih].toDate();
    // Without a valid Tarih the document date is today, so due and payment dates depend on the day
    // they are computed.
    return date.isValid() ? date : QDate::currentDate();
}

void TableDocument::loadCustomerConditions() {
    gate().pass(ErpCall::Conditions);
    db::Database& db = company_->db();
    const QString customer = record_[HeaderField::CariKod].toString();
    if (customer.isEmpty()) {
        throw ErpError(QStringLiteral("Koşullar için önce cari kodu verilmeli."));
    }
    const db::RecordSet card = asErp([&] {
        return db.query(QStringLiteral("SELECT VADE_GUNU, PLASIYER_KODU FROM TBLCASABIT "
                                       "WHERE CARI_KOD = :CARI_KOD"),
                        {{QStringLiteral("CARI_KOD"), customer}});
    });
    if (card.isEmpty()) {
        throw ErpError(QStringLiteral("Cari kart bulunamadı: %1").arg(customer));
    }
    // The customer's VADE_GUNU always replaces the payment days, while the representative only
    // fills an empty PlasiyerKodu.
    record_[HeaderField::OdemeGunu] = card.row(0).toInt(QStringLiteral("VADE_GUNU"));
    const QString representative = card.row(0).text(QStringLiteral("PLASIYER_KODU"));
    if (record_[HeaderField::PlasiyerKodu].toString().isEmpty() && !representative.isEmpty()) {
        record_[HeaderField::PlasiyerKodu] = representative;
    }
}

void TableDocument::applyConditions() {
    gate().pass(ErpCall::Conditions);
    company_->db();
    withConditions_ = true;
    record_[HeaderField::OdemeTarihi] =
        documentDate().addDays(record_[HeaderField::OdemeGunu].toInt());
}

void TableDocument::setWithoutConditions(bool on) {
    gate().pass(ErpCall::Conditions);
    company_->db();
    // Turning it on clears the condition mode; turning it off leaves the mode as it was, so this
    // call never switches conditions on.
    withConditions_ = !on && withConditions_;
}

void TableDocument::save() {
    gate().pass(ErpCall::Save);
    db::Database& db = company_->db();
    // saved_ is set only after writeDocument returns, so a save that throws can be tried again.
    if (saved_) {
        throw ErpError(QStringLiteral("Belge kaydedilmiş; ikinci kez kaydedilemez."));
    }
    writeDocument(db, record_);
    saved_ = true;
}

} // namespace trelvanto::erp
