/*
 * Builds the printable order control sheet for one waybill (FTIRSIP '3') of one customer, read
 * from the ERP database. A header query joins the waybill, its extra fields and the customer card.
 * A line query lists the outgoing stock movements with shelf and balance, and a third query
 * collects the distinct order numbers. Their values fill a ReportDocument's variables, header
 * lines, seven columns, rows and note footer. When no header matches, the user gets a caution and
 * nothing is returned.
 */
#include "waybills/ControlSheet.h"

#include "common/Interaction.h"
#include "common/NumberFormat.h"
#include "db/Database.h"
#include "waybills/WaybillMessages.h"

namespace trelvanto::waybills {

namespace {

QString str(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

std::optional<accounts::ReportDocument> controlSheet(db::Database& erp, const QString& number,
                                                     const QString& customer,
                                                     const QDateTime& printedAt,
                                                     Interaction& interaction) {
    // The header and line queries share this binding; the order query names its customer parameter
    // differently, so it gets its own.
    const db::Params key{{str("FISNO"), number}, {str("CARI_KODU"), customer}};
    const db::RecordSet headers = erp.query(
        str("SELECT TBLFATUIRS.FATIRS_NO, TBLFATUIRS.CARI_KODU, TBLFATUIRS.TARIH, "
            "TBLFATUIRS.KDV, TBLFATUIRS.GENELTOPLAM, TBLCASABIT.CARI_ISIM, "
            "COALESCE(TBLCASABIT.CARI_ILCE, '') || ' / ' || COALESCE(TBLCASABIT.CARI_IL, '') AS "
            "CARI_ILILCE, TBLCASABIT.CARI_ADRES, TBLCASABIT.CARI_TEL, TBLCASABIT.PLASIYER_KODU, "
            "TBLFATUEK.ACIK4, TBLFATUEK.ACIK8, TBLFATUEK.ACIK9, TBLFATUEK.ACIK10 "
            "FROM TBLFATUIRS LEFT OUTER JOIN TBLFATUEK ON TBLFATUIRS.FTIRSIP = TBLFATUEK.FKOD "
            "AND TBLFATUIRS.CARI_KODU = TBLFATUEK.CKOD AND TBLFATUIRS.FATIRS_NO = "
            "TBLFATUEK.FATIRSNO LEFT OUTER JOIN TBLCASABIT ON TBLFATUIRS.CARI_KODU = "
            "TBLCASABIT.CARI_KOD WHERE TBLFATUIRS.FTIRSIP = '3' AND TBLFATUIRS.FATIRS_NO = :FISNO "
            "AND TBLFATUIRS.CARI_KODU = :CARI_KODU"),
        key);
    // Stops before the line and order queries when the waybill is not found.
    if (headers.isEmpty()) {
        interaction.inform(MessageKind::Caution, text::sheetNotFound());
        return std::nullopt;
    }
    // Only the first header row is used.
    const db::Row h = headers.row(0);
    // The WHERE on TBLSTHAR keeps only cards with a matching movement. BAKIYE adds the movement's
    // quantity to DEPO1, a missing view row counting 0: DEPO1 8 and quantity 2 give 10. Rows sort
    // by shelf code, with empty shelves first, then by stock code.
    const db::RecordSet lines = erp.query(
        str("SELECT TBLSTSABIT.STOK_KODU, TBLSTSABIT.URETICI_KODU, TBLSTSABIT.STOK_ADI, "
            "TBLSTSABIT.GRUP_KODU AS MARKA, TBLSTHAR.STHAR_GCMIK, TBLSTSABITEK.KULL1S AS "
            "RAF_KODU, TBLSTHAR.EKALAN AS SATIRNOT, COALESCE(B2B_VW_STOKBAKIYE.DEPO1, 0) + "
            "TBLSTHAR.STHAR_GCMIK AS BAKIYE FROM TBLSTSABIT LEFT OUTER JOIN TBLSTHAR ON "
            "TBLSTSABIT.STOK_KODU = TBLSTHAR.STOK_KODU LEFT OUTER JOIN TBLSTSABITEK ON "
            "TBLSTSABIT.STOK_KODU = TBLSTSABITEK.STOK_KODU LEFT OUTER JOIN B2B_VW_STOKBAKIYE ON "
            "TBLSTSABIT.STOK_KODU = B2B_VW_STOKBAKIYE.STOK_KODU WHERE TBLSTHAR.STHAR_HTUR = 'H' "
            "AND TBLSTHAR.STHAR_GCKOD = 'C' AND TBLSTHAR.FISNO = :FISNO AND "
            "TBLSTHAR.STHAR_CARIKOD = :CARI_KODU ORDER BY COALESCE(TBLSTSABITEK.KULL1S, ''), "
            "TBLSTSABIT.STOK_KODU"),
        key);
    const db::RecordSet orders =
        erp.query(str("SELECT STHAR_SIPNUM FROM TBLSTHAR WHERE STHAR_FTIRSIP='3' AND "
                      "FISNO=:FISNO AND STHAR_CARIKOD=:STHAR_CARIKOD AND STHAR_SIPNUM IS NOT NULL "
                      "GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM"),
                  {{str("FISNO"), number}, {str("STHAR_CARIKOD"), customer}});
    // Each number gets a leading space, so S1 and S2 give " S1 S2". Appended to "Siparişler :"
    // this reads "Siparişler : S1 S2"; with no orders the string is empty.
    QString orderNumbers;
    for (const db::Row row : orders)
        orderNumbers += u' ' + row.text(str("STHAR_SIPNUM"));

    accounts::ReportDocument sheet;
    sheet.name = str("SiparisKontrolFisi");
    sheet.title = QString::fromUtf16(kControlSheetTitle);
    sheet.subtitle = h.text(str("CARI_ISIM"));
    // Header fields are copied under their own column names; TARIH is added separately in
    // dd.MM.yyyy form.
    for (const char* field : {"FATIRS_NO", "CARI_KODU", "CARI_ISIM", "CARI_ADRES", "CARI_ILILCE",
                              "CARI_TEL", "PLASIYER_KODU", "ACIK4", "ACIK8", "ACIK9", "ACIK10"})
        sheet.variables.insert(str(field), h.text(str(field)));
    const QString date = h.date(str("TARIH")).toString(QStringLiteral("dd.MM.yyyy"));
    sheet.variables.insert(str("TARIH"), date);
    sheet.variables.insert(str("SiparisNumaralari"), orderNumbers);
    // The time shown is the print time passed in, not a value from the waybill.
    sheet.headerLines = {
        h.text(str("CARI_ADRES")),
        h.text(str("CARI_ILILCE")),
        QStringLiteral("Tarih : %1     Cari Kodu : %2     İrsaliye No : %3     Saat : %4")
            .arg(date, h.text(str("CARI_KODU")), h.text(str("FATIRS_NO")),
                 printedAt.time().toString(QStringLiteral("hh:mm:ss"))),
        QStringLiteral("PLASİYER   :  ") + h.text(str("PLASIYER_KODU")),
        QStringLiteral("Siparişler :") + orderNumbers,
    };
    // The widths add up to 1.00 (0.17+0.08+0.27+0.12+0.16+0.09+0.11). The two numeric columns
    // carry the extra true flag.
    sheet.columns = {{QStringLiteral("Stok Kodu"), 0.17}, {QStringLiteral("Miktar"), 0.08, true},
                     {QStringLiteral("Stok Adı"), 0.27},  {QStringLiteral("Marka"), 0.12},
                     {QStringLiteral("Satır Not"), 0.16}, {QStringLiteral("Bakiye"), 0.09, true},
                     {QStringLiteral("Raf Kodu"), 0.11}};
    for (const db::Row row : lines) {
        // Cells are pushed in column order, so reordering the columns needs the same change here.
        sheet.rows.push_back(
            {row.text(str("STOK_KODU")),
             format::formatString(QStringLiteral("%g"), {row.toDouble(str("STHAR_GCMIK"))}),
             row.text(str("STOK_ADI")), row.text(str("MARKA")), row.text(str("SATIRNOT")),
             format::formatString(QStringLiteral("%g"), {row.toDouble(str("BAKIYE"))}),
             row.text(str("RAF_KODU"))});
    }
    // The "NOTLAR:" line is always printed; notes that are blank after trimming are left out.
    sheet.footerLines = {QStringLiteral("NOTLAR:")};
    for (const char* field : {"ACIK4", "ACIK8", "ACIK9", "ACIK10"}) {
        const QString note = h.text(str(field)).trimmed();
        if (!note.isEmpty())
            sheet.footerLines.append(note);
    }
    return sheet;
}

} // namespace trelvanto::waybills
