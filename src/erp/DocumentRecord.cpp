#include "erp/DocumentRecord.h"

#include "db/Params.h"
#include "db/RecordSet.h"
#include "erp/ErpError.h"

#include <cmath>

namespace trelvanto::erp {

namespace {

enum class ValueKind { Text, Date, DateTime, Flag, Number, Integer };

struct FieldSpec {
    ValueKind kind;
    int maxLength = 0; // text only
};

FieldSpec specOf(HeaderField field) {
    switch (field) {
    case HeaderField::BelgeNo:
        return {ValueKind::Text, 15};
    case HeaderField::CariKod:
        return {ValueKind::Text, 35};
    case HeaderField::Tarih:
    case HeaderField::TeslimTarihi:
    case HeaderField::FiyatTarihi:
    case HeaderField::OdemeTarihi:
        return {ValueKind::Date};
    case HeaderField::KayitTarihi:
    case HeaderField::DuzeltmeTarihi:
    case HeaderField::SevkTarihi:
        return {ValueKind::DateTime};
    case HeaderField::KdvDahil:
        return {ValueKind::Flag};
    case HeaderField::PlasiyerKodu:
        return {ValueKind::Text, 20};
    case HeaderField::Aciklama:
        return {ValueKind::Text, 50};
    case HeaderField::NakliyeTutari:
        return {ValueKind::Number};
    case HeaderField::OzelKod:
        return {ValueKind::Text, 1};
    case HeaderField::ProjeKodu:
        return {ValueKind::Text, 25};
    case HeaderField::KosulKodu:
        return {ValueKind::Text, 12};
    case HeaderField::OdemeGunu:
    case HeaderField::Tipi:
        return {ValueKind::Integer};
    default: // ACIK1..ACIK14
        return {ValueKind::Text, 100};
    }
}

FieldSpec specOf(LineField field) {
    switch (field) {
    case LineField::StokKodu:
        return {ValueKind::Text, 35};
    case LineField::DepoKodu:
    case LineField::DovizTipi:
    case LineField::FiyatDovizTipi:
    case LineField::OdemeGunu:
    case LineField::SiparisSira:
        return {ValueKind::Integer};
    case LineField::VadeTarihi:
    case LineField::TeslimTarihi:
        return {ValueKind::Date};
    case LineField::Aciklama:
        return {ValueKind::Text, 100};
    case LineField::ProjeKodu:
        return {ValueKind::Text, 25};
    case LineField::SiparisNo:
        return {ValueKind::Text, 15};
    default: // quantity, prices, VAT and discount rates
        return {ValueKind::Number};
    }
}

QVariant converted(const QVariant& value, FieldSpec spec, const QString& name) {
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    const auto refuse = [&]() {
        return ErpError(QStringLiteral("%1 için geçersiz değer: %2").arg(name, value.toString()));
    };
    switch (spec.kind) {
    case ValueKind::Text: {
        const QString text = value.toString();
        if (text.size() > spec.maxLength) {
            throw ErpError(QStringLiteral("%1 en çok %2 karakter olabilir: %3")
                               .arg(name)
                               .arg(spec.maxLength)
                               .arg(text));
        }
        return text;
    }
    case ValueKind::Date: {
        const QDate date = db::variantToDate(value);
        if (!date.isValid()) {
            throw refuse();
        }
        return date;
    }
    case ValueKind::DateTime: {
        QDateTime at = db::variantToDateTime(value);
        if (!at.isValid()) {
            const QDate date = db::variantToDate(value);
            if (!date.isValid()) {
                throw refuse();
            }
            at = date.startOfDay();
        }
        return at;
    }
    case ValueKind::Flag:
        return value.typeId() == QMetaType::Bool ? value.toBool() : db::variantToBool(value);
    case ValueKind::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) {
            throw refuse();
        }
        return number;
    }
    case ValueKind::Integer: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok || std::abs(number) > 2147483647.0 || number != std::trunc(number)) {
            throw refuse();
        }
        return static_cast<int>(number);
    }
    }
    return {};
}

} // namespace

QVariant headerValue(HeaderField field, const QVariant& value) {
    return converted(value, specOf(field), fieldName(field));
}

QVariant lineValue(LineField field, const QVariant& value) {
    return converted(value, specOf(field), fieldName(field));
}

double netPrice(const LineValues& line) {
    const QVariant& set = valueOf(line, LineField::NetFiyat);
    if (set.isValid()) {
        return set.toDouble();
    }
    double price = valueOf(line, LineField::BrutFiyat).toDouble();
    for (int k = 1; k <= 6; ++k) {
        price *= 1.0 - valueOf(line, iskField(k)).toDouble() / 100.0;
    }
    return price;
}

DocumentTotals documentTotals(const DocumentRecord& record) {
    DocumentTotals totals;
    const bool vatIncluded = record[HeaderField::KdvDahil].toBool();
    double net = 0;
    for (const LineValues& line : record.lines) {
        const double quantity = valueOf(line, LineField::Miktar).toDouble();
        const double amount = quantity * netPrice(line);
        const double rate = valueOf(line, LineField::KdvOrani).toDouble() / 100.0;
        totals.gross += quantity * valueOf(line, LineField::BrutFiyat).toDouble();
        net += amount;
        totals.vat += vatIncluded ? amount - amount / (1.0 + rate) : amount * rate;
    }
    totals.lineCount = static_cast<int>(record.lines.size());
    totals.discount = totals.gross - net;
    totals.total = vatIncluded ? net : net + totals.vat;
    return totals;
}

} // namespace trelvanto::erp
