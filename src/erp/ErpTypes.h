#pragma once
// The values the ERP access layer speaks in: document kinds, the header and line values of a
// document, the company login and the names of the ERP's calls (for reports and for the
// failing ERP of the tests).
#include <QString>

namespace trelvanto::erp {

// The kinds the ERP makes documents of, by the ERP's own numbers.
enum class DocumentKind : int {
    Waybill = 2,       // sales waybill: TBLFATUIRS / TBLSTHAR, stored kind '3'
    CustomerOrder = 7, // customer order: TBLSIPAMAS / TBLSIPATRA, stored kind '6'
};

// The kind letter the ERP keeps in its tables (FTIRSIP, STHAR_FTIRSIP, FKOD).
QString storedKind(DocumentKind kind);

// Header values of a document. Where the ERP tables hold a column for a value, it is named;
// the others live in the document (and on its print) only.
enum class HeaderField : int {
    BelgeNo,        // FATIRS_NO: the document number, at most 15 characters
    CariKod,        // CARI_KODU: the customer account
    Tarih,          // TARIH: document date          } date group A
    TeslimTarihi,   // SIPARIS_TEST: delivery date   } (orders keep all three,
    FiyatTarihi,    // FIYATTARIHI: price date       }  waybills the first)
    KayitTarihi,    // KAYITTARIHI: recorded at      } date group B
    DuzeltmeTarihi, // DUZELTMETARIHI: changed at    }
    SevkTarihi,     // shipped at (waybills; printed)
    KdvDahil,       // KDV_DAHILMI: prices include VAT (bool, stored 'E'/'H')
    PlasiyerKodu,   // PLA_KODU: sales representative
    Aciklama,       // ACIKLAMA: the header's explanation (this system's order number)
    Acik1,          // TBLFATUEK.ACIK1 .. ACIK14: the fourteen header explanations
    Acik2,
    Acik3,
    Acik4,
    Acik5,
    Acik6,
    Acik7,
    Acik8,
    Acik9,
    Acik10,
    Acik11,
    Acik12,
    Acik13,
    Acik14,
    NakliyeTutari, // FAT_ALTM1: freight amount
    OzelKod,       // C_YEDEK6 (orders): the one-letter header flag
    ProjeKodu,     // PROJE_KODU
    KosulKodu,     // KOSULKODU: condition code
    OdemeGunu,     // ODEMEGUNU: payment days (set by the condition operations or the caller)
    OdemeTarihi,   // ODEMETARIHI: payment date
    Tipi,          // TIPI: 1 closed, 2 open (the default) ...
    GenelIsk1,     // GEN_ISK1O .. GEN_ISK3O: the three general discount rates in percent,
    GenelIsk2,     // taken off the lines' net amounts in turn (ErpArithmetic.h); their
    GenelIsk3,     // amounts are kept in GEN_ISK1T .. GEN_ISK3T
};
inline constexpr int kHeaderFieldCount = static_cast<int>(HeaderField::GenelIsk3) + 1;

// GenelIsk1..GenelIsk3 by number (1..3).
HeaderField generalDiscountField(int number);

// ACIK1..ACIK14 by number (1..14).
HeaderField acikField(int number);

// Line values of a document.
enum class LineField : int {
    StokKodu,       // STOK_KODU: given when the line is created; read-only afterwards
    Miktar,         // STHAR_GCMIK: quantity
    DepoKodu,       // DEPO_KODU: warehouse (integer)
    DovizTipi,      // STHAR_DOVTIP: currency of the line (integer; 0 lira)
    FiyatDovizTipi, // currency of the line's price (integer)
    DovizFiyati,    // STHAR_DOVFIAT: price in the line's currency
    KdvOrani,       // STHAR_KDV: VAT rate in percent
    Isk1,           // STHAR_SATISK (kept divided by 100000), STHAR_SATISK2,
    Isk2,           // STRA_SATISK3 .. STRA_SATISK6: the six cascaded discount rates
    Isk3,
    Isk4,
    Isk5,
    Isk6,
    BrutFiyat,    // STHAR_BF: gross unit price
    NetFiyat,     // STHAR_NF: net unit price; the cascaded discounts of the gross price unless set
    OdemeGunu,    // STHAR_ODEGUN: payment days
    VadeTarihi,   // VADE_TARIHI: due date
    Aciklama,     // the line explanation: EKALAN1 on order lines, EKALAN on waybill lines
    ProjeKodu,    // PROJE_KODU
    TeslimTarihi, // STHAR_TESTAR (orders): delivery date; the header's delivery date unless set
    SiparisNo,    // STHAR_SIPNUM (waybills): the order number the line delivers
    SiparisSira,  // STRA_SIPKONT (waybills): the order line it delivers (integer)
};
inline constexpr int kLineFieldCount = static_cast<int>(LineField::SiparisSira) + 1;

// Isk1..Isk6 by number (1..6).
LineField iskField(int number);

// Names for messages and test reports ("CariKod", "Isk3").
QString fieldName(HeaderField field);
QString fieldName(LineField field);

// What the company-open operation is given, in the ERP's order.
struct CompanyLogin {
    int databaseType = 0;    // 0: the company database is on the database server
    QString companyDatabase; // AktarimSirketi; empty: the site database itself
    QString databaseUser = QStringLiteral("TEMELSET"); // the ERP's own database user
    QString databasePassword;                          // empty
    QString erpUser;                                   // TicarisetUser of the signed-in user
    QString erpPassword;                               // TicarisetPassword, decoded
    int branch = 0;                                    // the branch code (SUBE_KODU)
};

// The ERP's calls, one name each, so that a failing ERP can fail on any chosen one.
enum class ErpCall : int {
    CreateKernel,     // the kernel object
    OpenCompany,      // the company-open operation
    NewDocument,      // the kernel makes a document
    NewQuery,         // the kernel makes a query object
    NewPrinter,       // the kernel makes a print object
    DocumentSetting,  // the document setting given after creation
    NextNumber,       // a document draws the next number of a series
    SetHeader,        // a header value is set
    GetHeader,        // a header value is read
    AddLine,          // a line is created with its stock code
    GetLine,          // a line is fetched by position (plain accessor)
    GetConditionLine, // a line is fetched by position with the customer's conditions
    SetLine,          // a line value is set
    Conditions,       // the condition operations and the condition switch
    Save,             // the document is saved
    QueryOpen,        // a query object opens a SELECT
    QueryExecute,     // a query object executes a statement
    QueryField,       // a query object gives a field's value
    Print,            // a print object prints a document
    LogOff,           // the company logs off
    Release,          // the kernel releases the library
};

QString callName(ErpCall call);

} // namespace trelvanto::erp
