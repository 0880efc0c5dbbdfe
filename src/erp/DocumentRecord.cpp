/*
 * Checks and converts header and line values of ERP documents by the kind of each field, and
 * derives prices and document totals. headerValue and lineValue map a field to a FieldSpec;
 * converted then turns the value into text, a date, a date-time, a bool, a double or an int, and
 * throws ErpError naming the field. grossPrice and netPrice turn a line's sent prices into prices
 * without VAT when the document includes VAT. documentTotals adds up lineMoney over every line
 * with the header's general discount rates.
 */
#include "erp/DocumentRecord.h"

#include "db/Params.h"
#include "db/RecordSet.h"
#include "erp/ErpArithmetic.h"
#include "erp/ErpError.h"

#include <cmath>

namespace trelvanto::erp {

namespace {

enum class ValueKind { Text, Date, DateTime, Flag, Number, Integer };

struct FieldSpec {
    ValueKind kind;
    // Zero for every non-text kind, where it is never read.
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
    case HeaderField::GenelIsk1:
    case HeaderField::GenelIsk2:
    case HeaderField::GenelIsk3:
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
    // Every remaining header field is text of at most 100 characters.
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
    // Every remaining line field is treated as a number.
    default: // quantity, prices, VAT and discount rates
        return {ValueKind::Number};
    }
}

QVariant converted(const QVariant& value, FieldSpec spec, const QString& name) {
    // An invalid or null value means the field is unset, whatever its kind, and comes back as an
    // empty QVariant rather than an error.
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    const auto refuse = [&]() {
        // The message carries the field name and the value as it arrived.
        return ErpError(QStringLiteral("%1 için geçersiz değer: %2").arg(name, value.toString()));
    };
    switch (spec.kind) {
    case ValueKind::Text: {
        const QString text = value.toString();
        // The length is counted in QString characters, that is UTF-16 units.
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
            // A plain date is also accepted and becomes the start of that day.
            const QDate date = db::variantToDate(value);
            if (!date.isValid()) {
                throw refuse();
            }
            at = date.startOfDay();
        }
        return at;
    }
    case ValueKind::Flag:
        // A real bool is kept as it is; any other type goes through db::variantToBool.
        return value.typeId() == QMetaType::Bool ? value.toBool() : db::variantToBool(value);
    case ValueKind::Number: {
        bool ok = false;
        // Anything QVariant can turn into a double passes, including a text such as "12.5".
        const double number = value.toDouble(&ok);
        if (!ok) {
            throw refuse();
        }
        return number;
    }
    case ValueKind::Integer: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // The value must be whole and within ±2147483647: 3.0 becomes 3, 3.5 is refused, and so is
        // -2147483648.
        if (!ok || std::abs(number) > 2147483647.0 || number != std::trunc(number)) {
            throw refuse();
        }
        return static_cast<int>(number);
    }
    }
    // Reached only if spec.kind is outside the enum.
    return {};
}

} // namespace

QVariant headerValue(HeaderField field, const QVariant& value) {
    return converted(value, specOf(field), fieldName(field));
}

QVariant lineValue(LineField field, const QVariant& value) {
    return converted(value, specOf(field), fieldName(field));
}

double grossPrice(const LineValues& line, bool vatIncluded) {
    const double sent = valueOf(line, LineField::BrutFiyat).toDouble();
    // With VAT included, the sent price is reduced to its price without VAT at the line's rate;
    // otherwise it is only rounded.
    return vatIncluded ? priceWithoutVat(sent, valueOf(line, LineField::KdvOrani).toDouble())
                       : roundAmount(sent);
}

double netPrice(const LineValues& line, bool vatIncluded) {
    const QVariant& set = valueOf(line, LineField::NetFiyat);
    // A NetFiyat the caller set wins over the discount chain and goes through the same VAT
    // handling as the gross price.
    if (set.isValid()) {
        return vatIncluded
                   ? priceWithoutVat(set.toDouble(), valueOf(line, LineField::KdvOrani).toDouble())
                   : roundAmount(set.toDouble());
    }
    DiscountRates rates{};
    for (int k = 1; k <= 6; ++k) {
        rates[static_cast<std::size_t>(k - 1)] = valueOf(line, iskField(k)).toDouble();
    }
    return chainPrice(grossPrice(line, vatIncluded), rates);
}

GeneralRates generalRates(const DocumentRecord& record) {
    GeneralRates rates{};
    // General discounts 1 to 3 fill indices 0 to 2; unset ones read as 0.
    for (int k = 1; k <= 3; ++k)
        rates[static_cast<std::size_t>(k - 1)] = record[generalDiscountField(k)].toDouble();
    return rates;
}

DocumentTotals documentTotals(const DocumentRecord& record) {
    const bool vatIncluded = record[HeaderField::KdvDahil].toBool();
    const GeneralRates general = generalRates(record);
    MoneyTotals sums;
    for (const LineValues& line : record.lines) {
        // Each line enters with its quantity, its gross and net prices without VAT, its VAT rate
        // and the document's general rates.
        sums.add(lineMoney(valueOf(line, LineField::Miktar).toDouble(),
                           grossPrice(line, vatIncluded), netPrice(line, vatIncluded),
                           valueOf(line, LineField::KdvOrani).toDouble(), false, general));
    }
    DocumentTotals totals;
    totals.lineCount = sums.lines;
    totals.gross = sums.gross;
    totals.discount = sums.discount();
    totals.vat = sums.vat;
    totals.total = sums.total();
    totals.general = sums.general;
    return totals;
}

} // namespace trelvanto::erp
