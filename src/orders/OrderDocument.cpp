/*
 * Fills a new ERP customer-order document from one order record and its lines, without saving it.
 * fillOrderDocument first turns off stock-card pricing, then fillHeader sets the header, then
 * fillLine runs once per line with a zero-based position, passing the record's CARICARPAN and the
 * conditions choice. When conditions are chosen, the header loads and applies the customer's
 * conditions before any line exists, and each line's later values go to the document's condition
 * line at that position instead of the plain line. Any ERP error from a call propagates and stops
 * the fill.
 */
#include "orders/OrderDocument.h"

#include "erp/Erp.h"
#include "erp/ErpArithmetic.h"
#include "orders/OrderMessages.h"
#include "shell/Properties.h"

namespace trelvanto::orders {

namespace {

using erp::HeaderField;
using erp::LineField;

QString str(const char* name) {
    return QString::fromLatin1(name);
}

void fillHeader(erp::Document& document, const db::Row& order, const DocumentChoices& choices,
                const shell::TProperties& properties) {
    erp::Header& header = document.header();
    const QString kayitCari = order.text(str("kayit_carikodu"));
    header.set(HeaderField::BelgeNo, choices.number);
    header.set(HeaderField::CariKod, kayitCari);
    // The one chosen date is written into all five header dates.
    for (HeaderField date :
         {HeaderField::Tarih, HeaderField::TeslimTarihi, HeaderField::FiyatTarihi,
          HeaderField::KayitTarihi, HeaderField::DuzeltmeTarihi})
        header.set(date, choices.date);
    header.set(HeaderField::KdvDahil, properties.KdvDahil);
    // With conditions, the customer's conditions are loaded and applied after the customer code,
    // dates and VAT flag are set. Without them, the document is marked as having none and gets the
    // card's sales rep.
    if (choices.conditions) {
        document.loadCustomerConditions();
        document.applyConditions();
    } else {
        document.setWithoutConditions(true);
        header.set(HeaderField::PlasiyerKodu, order.text(str("kart_plasiyer_kodu")));
    }
    // Set after the branch in both cases, so the chosen sales rep replaces the card's code written
    // just above.
    header.set(HeaderField::PlasiyerKodu, choices.plasiyerKodu);
    header.set(HeaderField::Aciklama, order.text(str("siparis_no")));
    header.set(HeaderField::Acik3, order.text(str("SEVKTIPI")));
    header.set(HeaderField::Acik4, order.text(str("SEVKFIRMA")));
    const NotePieces note = splitOrderNote(order.text(str("siparis_not")));
    header.set(HeaderField::Acik8, note.acik8);
    header.set(HeaderField::Acik9, note.acik9);
    header.set(HeaderField::Acik10, note.acik10);
    // ACIK11 holds the order's own plasiyer_kodu when plasiyermi is "E"; for any other value it
    // holds the booking customer code.
    header.set(HeaderField::Acik11, order.text(str("plasiyermi")) == QLatin1String("E")
                                        ? order.text(str("plasiyer_kodu"))
                                        : kayitCari);
    if (order.toBool(str("ISNAKLIYE"))) {
        header.set(HeaderField::Acik14, text::freightNote());
        header.set(HeaderField::NakliyeTutari, order.toDouble(str("NAKLIYE_TUTAR")));
    }
    if (properties.CompanyBr == QLatin1String("melduz"))
        header.set(HeaderField::OzelKod, QStringLiteral("E"));
    if (properties.ProjeAktif)
        header.set(HeaderField::ProjeKodu, properties.ProjeKodu);
    // The order's general discounts travel as the document's, so that the document charges
    // what the order totals (orders/OrderTotals.h works them out as the ERP does).
    const double general[] = {order.toDouble(str("genel_isk1o")),
                              order.toDouble(str("genel_isk2o")),
                              order.toDouble(str("genel_isk3o"))};
    // The three general rates are written only when at least one is non-zero: 0, 0, 0 leaves the
    // header's discount fields untouched, while 5, 0, 0 writes all three.
    if (general[0] != 0 || general[1] != 0 || general[2] != 0) {
        for (int k = 1; k <= 3; ++k)
            header.set(erp::generalDiscountField(k), general[k - 1]);
    }
}

void fillLine(erp::Document& document, int position, const db::Row& source, double cariCarpan,
              bool conditions, const shell::TProperties& properties) {
    // The line is added under the stock code cut at "_K", and its quantity goes on the returned
    // line; every later value goes to the line at `position`, which is the condition line when
    // conditions apply.
    erp::Line& created = document.addLine(ReelCode(source.text(str("STOK_KODU"))));
    created.set(LineField::Miktar, source.toDouble(str("MIKTAR")));
    erp::Line& line = conditions ? document.conditionLine(position) : document.line(position);
    line.set(LineField::DepoKodu, source.toInt(str("DEPO_KODU")));
    // The currency the line already holds is written back to both DovizTipi and FiyatDovizTipi, so
    // the two fields end up equal.
    const int currency = line.value(LineField::DovizTipi).toInt();
    line.set(LineField::DovizTipi, currency);
    line.set(LineField::FiyatDovizTipi, currency);
    // The foreign price already on the line is scaled by the customer's CARICARPAN, which the
    // record query makes 1 when the card has none; e.g. 10.00 with 1.05 becomes 10.50.
    line.set(LineField::DovizFiyati, line.value(LineField::DovizFiyati).toDouble() * cariCarpan);
    line.set(LineField::KdvOrani, source.toDouble(str("KDV_ORANI")));
    for (int k = 1; k <= 6; ++k)
        line.set(erp::iskField(k), source.toDouble(QStringLiteral("isk%1").arg(k)));
    // The order's prices are without VAT. A document marked "prices include VAT" gets each gross
    // price with its VAT, such that the ERP, taking the VAT out again, lands on the order's gross
    // price to the 4th decimal; the rates then cascade to the order's net price as before.
    const double gross = source.toDouble(str("brutfiyat"));
    line.set(LineField::BrutFiyat, properties.KdvDahil
                                       ? erp::priceWithVat(gross, source.toDouble(str("KDV_ORANI")))
                                       : gross);
    if (conditions) {
        // With conditions, the payment day and due date are each set again to the value the line
        // already holds.
        line.set(LineField::OdemeGunu, line.value(LineField::OdemeGunu));
        line.set(LineField::VadeTarihi, line.value(LineField::VadeTarihi));
    }
    line.set(LineField::Aciklama, source.text(str("sp_not")));
    if (properties.ProjeAktif)
        line.set(LineField::ProjeKodu, properties.ProjeKodu);
}

} // namespace

QString ReelCode(const QString& stockCode) {
    // indexOf gives -1 when "_K" is absent, and the code is then returned whole.
    const qsizetype cut = stockCode.indexOf(QLatin1String("_K"));
    return cut < 0 ? stockCode : stockCode.left(cut);
}

NotePieces splitOrderNote(const QString& note) {
    // mid clips at the end of the note, so a 250-character note gives pieces of 100, 100 and 50
    // characters, and a 90-character one gives 90, empty and empty.
    return {note.mid(0, 100), note.mid(100, 100), note.mid(200, 100)};
}

void fillOrderDocument(erp::Document& document, const db::Row& order, const db::RecordSet& lines,
                       const DocumentChoices& choices, const shell::TProperties& properties) {
    document.setPricesFromStockCard(false);
    fillHeader(document, order, choices, properties);
    // Read once for all lines; the position counts up from 0 in the same order in which the lines
    // are added, so `position` addresses the line just created.
    const double cariCarpan = order.toDouble(str("CARICARPAN"));
    int position = 0;
    for (const db::Row line : lines)
        fillLine(document, position++, line, cariCarpan, choices.conditions, properties);
}

} // namespace trelvanto::orders
