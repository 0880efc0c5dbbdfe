/*
 * Loads one invoice or waybill, meaning its header, lines and explanations, through three
 * parameterised statements. It also derives the figures and codes the detail window shows, builds
 * the e-document and tracking addresses, and turns a loaded document into printout content.
 * readInvoiceDocument must run first, because the link and printout functions read its header. An
 * empty header marks a document that was not found.
 */
#include "invoices/InvoiceDetail.h"

#include "common/NumberFormat.h"
#include "db/Database.h"
#include "invoices/AmountInWords.h"

#include <QSettings>
#include <QUrlQuery>
#include <cmath>

namespace trelvanto::invoices {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// The statements of the window, kept as the ERP's statements with their parameters.
const char* const kHeader =
    "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
    "af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\n"
    "TB_CARISABIT.ILCE,TBLFATUIRS.GENELTOPLAM - TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM "
    "TBLFATUIRS,TB_CARISABIT \n"
    "WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU\n"
    "AND FATIRS_NO=:NO AND CARI_KODU=:KOD\n"
    "AND TARIH =:TARIH";

// Lines are joined to VW_LISTE on the stock code and ordered by SIRA. BRUT_TUTAR and NETTUTAR are
// the quantity times the gross and net price. The customer code is matched against STHAR_ACIKLAMA.
const char* const kLines =
    "SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,"
    "STHAR_SATISK2,\n"
    "    STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,\n"
    "STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,\n"
    "STHAR_GCMIK*STHAR_NF AS NETTUTAR\n"
    "\n"
    "        FROM VW_LISTE,TBLSTHAR \n"
    "WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP\n"
    "AND TBLSTHAR.STHAR_GCKOD = :GCKOD\n"
    "AND TBLSTHAR.STHAR_BGTIP = :BGTIP\n"
    "AND TBLSTHAR.FISNO = :FATIRS_NO\n"
    "AND TBLSTHAR.SUBE_KODU = :SUBEKODU\n"
    "AND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD\n"
    "AND VW_LISTE.STOK_KODU = TBLSTHAR.STOK_KODU\n"
    "ORDER BY TBLSTHAR.SIRA ";

// Explanation rows are matched by branch, document kind, document number and customer code.
const char* const kExplanations = "SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK\n"
                                  "WHERE\n"
                                  "SUBE_KODU=:SUBE_KODU AND\n"
                                  "FKOD=:FKOD AND\n"
                                  "FATIRSNO=:FATIRSNO AND\n"
                                  "CKOD=:CKOD";

// The lines with their types fixed (numbers as numbers on both backends) and ISK1.
db::RecordSet shapeLines(const db::RecordSet& rows) {
    // The output columns are the text fields, then the numeric fields, then ISK1, in that order.
    // Each row's values are appended in the same order, so the two must stay aligned. Called with
    // an empty set, it gives the 15 columns and no rows.
    const QStringList texts{str("STOK_KODU"), str("STOK_ADI"), str("URETICI_KODU")};
    const QStringList numbers{str("STHAR_GCMIK"),  str("STHAR_BF"),      str("STHAR_NF"),
                              str("STHAR_SATISK"), str("STHAR_SATISK2"), str("STRA_SATISK3"),
                              str("STRA_SATISK4"), str("STRA_SATISK5"),  str("STRA_SATISK6"),
                              str("BRUT_TUTAR"),   str("NETTUTAR")};
    db::RecordSet out(texts + numbers + QStringList{str("ISK1")});
    for (const db::Row row : rows) {
        QVariantList values;
        for (const QString& t : texts)
            values << row.text(t);
        for (const QString& n : numbers)
            values << row.toDouble(n);
        // ISK1 is derived here and not read back from the statement: an STHAR_SATISK of 0.00015
        // becomes 15.
        values << firstDiscountShown(row.toDouble(str("STHAR_SATISK")));
        out.appendRow(values);
    }
    return out;
}

} // namespace

// Exact match on the trimmed kind text; callers trim FTIRSIP before calling.
DocumentKind documentKind(const QString& ftirsip) {
    if (ftirsip == QLatin1String("1"))
        return {str("C"), str("F")};
    if (ftirsip == QLatin1String("2"))
        return {str("G"), str("F")};
    if (ftirsip == QLatin1String("3"))
        return {str("C"), str("I")};
    if (ftirsip == QLatin1String("4"))
        return {str("G"), str("I")};
    return {};
}

QString documentTypeText(int tipi) {
    switch (tipi) {
    case 1:
        return str("Kapalı");
    case 2:
        return str("Açık");
    case 3:
        return str("Muhtelif");
    case 4:
        return str("İade");
    case 5:
        return str("Zayi İade");
    default:
        return {};
    }
}

// Scales by 1e8, rounds, then divides by 1000, which keeps three decimals of the shown value:
// 0.000123456 gives 12345.6, rounded to 12346, which is 12.346.
double firstDiscountShown(double sthar_satisk) {
    // Rounded to the ERP's eight stored decimals, so 0.00015 shows as exactly 15.
    return std::round(sthar_satisk * 100000.0 * 1000.0) / 1000.0;
}

// Without a header there is no e-document.
bool InvoiceDocument::hasEDocument() const {
    return header && header->toInt(str("EBELGEMI")) > 0;
}

QString InvoiceDocument::ftirsip() const {
    return header ? header->text(str("FTIRSIP")).trimmed() : QString();
}

// Recomputed from GENELTOPLAM and KDV rather than read from the ARATOPLAM column; 0 without a
// header.
double InvoiceDocument::araToplam() const {
    return header ? header->toDouble(str("GENELTOPLAM")) - header->toDouble(str("KDV")) : 0.0;
}

InvoiceDocument readInvoiceDocument(db::Database& site, const DocumentKey& key) {
    InvoiceDocument document;
    const db::RecordSet header = site.query(
        str(kHeader),
        {{str("NO"), key.faturaNo}, {str("KOD"), key.cariKodu}, {str("TARIH"), key.tarih}});
    // Lines and explanations get their empty, correctly columned shape before the header check, so
    // a document that is not found still has usable sets.
    document.lines = shapeLines(db::RecordSet());
    document.explanations = db::RecordSet({str("ACIK1"), str("ACIK2"), str("ACIK3"), str("ACIK4")});
    if (header.size() == 0)
        return document;
    document.header = header.row(0);
    const db::Row& h = *document.header;
    const QString ftirsip = h.text(str("FTIRSIP")).trimmed();
    const DocumentKind kind = documentKind(ftirsip);
    // The line filter takes FTIRSIP and the branch from the loaded header, and GCKOD and BGTIP
    // from the kind. An unknown kind binds empty codes.
    document.lines =
        shapeLines(site.query(str(kLines), {{str("FTIRSIP"), ftirsip},
                                            {str("GCKOD"), kind.gckod},
                                            {str("BGTIP"), kind.bgtip},
                                            {str("FATIRS_NO"), key.faturaNo},
                                            {str("SUBEKODU"), h.toInt(str("SUBE_KODU"))},
                                            {str("CARIKOD"), key.cariKodu}}));
    const db::RecordSet ek =
        site.query(str(kExplanations), {{str("SUBE_KODU"), h.toInt(str("SUBE_KODU"))},
                                        {str("FKOD"), ftirsip},
                                        {str("FATIRSNO"), key.faturaNo},
                                        {str("CKOD"), key.cariKodu}});
    // Every returned row is appended, with ACIK1..ACIK4 read as text.
    for (const db::Row row : ek) {
        document.explanations.appendRow({row.text(str("ACIK1")), row.text(str("ACIK2")),
                                         row.text(str("ACIK3")), row.text(str("ACIK4"))});
    }
    return document;
}

// A missing key reads as an empty string after trimming.
DocumentLinks readDocumentLinks(const QString& iniFilePath) {
    QSettings ini(iniFilePath, QSettings::IniFormat);
    DocumentLinks links;
    links.eBelgeBase = ini.value(str("EBelge/Adres")).toString().trimmed();
    links.kargoBase = ini.value(str("Kargo/Adres")).toString().trimmed();
    links.kargoMusteriNo = ini.value(str("Kargo/MusteriNo")).toString().trimmed();
    return links;
}

namespace {

// Drops every trailing slash, so "base//" becomes "base" before a path is added.
QString withoutTrailingSlash(QString base) {
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

} // namespace

QUrl eDocumentAddress(const QString& base, const QString& musteriId, const QString& uuid,
                      const QString& tip) {
    // QUrlQuery holds the values, so the URL carries them as encoded query items.
    QUrl url(withoutTrailingSlash(base) + str("/home/index"));
    QUrlQuery query;
    query.addQueryItem(str("MusteriId"), musteriId);
    query.addQueryItem(str("uuid"), uuid);
    query.addQueryItem(str("Tip"), tip);
    url.setQuery(query);
    return url;
}

std::optional<QUrl> eDocumentLink(db::Database& site, const InvoiceDocument& document,
                                  const DocumentLinks& links, const QString& musteriId) {
    // Only a trimmed FTIRSIP of "1" goes on; other kinds and a missing header return before any
    // database call.
    if (!document.header || document.ftirsip() != QLatin1String("1"))
        return std::nullopt;
    // The procedure gets the document number from the header's FATIRS_NO, not from the opener's
    // key.
    const db::ProcResult info = site.call(
        str("ap_eBelgeBilgi"), {{str("BELGENO"), document.header->text(str("FATIRS_NO"))}});
    if (info.rows.size() == 0)
        return std::nullopt;
    const db::Row row = info.rows.row(0);
    return eDocumentAddress(links.eBelgeBase, musteriId, row.text(str("UUID")),
                            row.text(str("TIP")));
}

QUrl cargoTrackingAddress(const QString& base, const QString& faturaNo, const QString& musteriNo) {
    QUrl url(withoutTrailingSlash(base) + str("/iactive/mngkargo_gonderitakip.asp"));
    QUrlQuery query;
    // Only the last six characters are sent: "ABC0001234" gives "001234"; a shorter number goes
    // whole.
    query.addQueryItem(str("txtSiparisNo"), faturaNo.right(6));
    query.addQueryItem(str("musterino"), musteriNo);
    url.setQuery(query);
    return url;
}

accounts::ReportDocument invoicePrintout(const InvoiceDocument& document,
                                         const QString& customerName, const QString& firmTitle) {
    accounts::ReportDocument report;
    report.name = str("FaturaDetayReport");
    report.title = firmTitle;
    // Dereferences the header unchecked, so the caller must pass a document that was found.
    const db::Row& h = *document.header;
    const auto money = [](double v) { return format::formatMoney(v); };
    report.subtitle = str("Fatura Detay");
    report.headerLines = {
        customerName.isEmpty() ? h.text(str("CARI_ISIM")) : customerName,
        h.text(str("ADRES1")),
        h.text(str("ILCE")) + str(" / ") + h.text(str("IL")),
        str("Cari Kod : ") + h.text(str("CARI_KOD")),
        str("Belge No : ") + h.text(str("FATIRS_NO")) + str("    Tarih : ") +
            h.date(str("TARIH")).toString(str("dd.MM.yyyy")),
    };
    // The column widths are fractions that add up to 1.00.
    report.columns = {{str("Stok Kodu"), 0.14},       {str("Miktar"), 0.07, true},
                      {str("Stok Adı"), 0.27},        {str("İsk1"), 0.06, true},
                      {str("İsk2"), 0.06, true},      {str("İsk3"), 0.06, true},
                      {str("İsk4"), 0.06, true},      {str("Brüt Fiyat"), 0.13, true},
                      {str("Brüt Tutar"), 0.15, true}};
    const auto general = [](double v) { return format::formatString(str("%g"), {v}); };
    for (const db::Row line : document.lines) {
        // Each row's cells follow the column order above. The first discount comes from the
        // derived ISK1 column, and the other discounts and the quantity use "%g".
        report.rows.push_back(
            {line.text(str("STOK_KODU")), general(line.toDouble(str("STHAR_GCMIK"))),
             line.text(str("STOK_ADI")), general(line.toDouble(str("ISK1"))),
             general(line.toDouble(str("STHAR_SATISK2"))),
             general(line.toDouble(str("STRA_SATISK3"))),
             general(line.toDouble(str("STRA_SATISK4"))), money(line.toDouble(str("STHAR_BF"))),
             money(line.toDouble(str("BRUT_TUTAR")))});
    }
    const double genel = h.toDouble(str("GENELTOPLAM"));
    const QString yaziIle = str("YALNIZ : ") + amountInWords(genel);
    // Pads each caption to 18 characters so the values line up; a longer caption is not cut.
    const auto line = [](const QString& caption, const QString& value) -> QString {
        return caption.leftJustified(18, QLatin1Char(' ')) + value;
    };
    report.footerLines = {
        line(str("BRÜT TOPLAM"), money(h.toDouble(str("BRUTTUTAR")))),
        line(str("SATIR İSKONTO"), money(h.toDouble(str("SAT_ISKT")))),
    };
    // Writes three discount lines from GEN_ISK1O..GEN_ISK3O (rate) and GEN_ISK1T..GEN_ISK3T
    // (amount); i = 2 reads GEN_ISK2O and GEN_ISK2T.
    for (int i = 1; i <= 3; ++i) {
        report.footerLines << line(str("İSKONTO"),
                                   str("%") + general(h.toDouble(str("GEN_ISK%1O").arg(i))) +
                                       str("   ") + money(h.toDouble(str("GEN_ISK%1T").arg(i))));
    }
    // The words line and form code close the footer and are also set as variables below.
    report.footerLines << line(str("ARA TOPLAM"), money(document.araToplam()))
                       << line(str("K.D.V.   "), money(h.toDouble(str("KDV"))))
                       << line(str("GENEL TOPLAM"), money(genel)) << yaziIle << str("P09-FROI");
    report.variables.insert(str("YaziIle"), yaziIle);
    report.variables.insert(str("FormKodu"), str("P09-FROI"));
    return report;
}

} // namespace trelvanto::invoices
