/*
 * Turns the ERP value enums into the letters, positions and names that the rest of the layer uses:
 * the stored kind letter of a document kind, numbered lookups of header and line fields, and name
 * tables for messages and call logs.
 */
#include "erp/ErpTypes.h"

#include <array>

namespace trelvanto::erp {

QString storedKind(DocumentKind kind) {
    // Only the customer order maps to '6'; every other kind, the waybill included, reads '3'.
    return kind == DocumentKind::CustomerOrder ? QStringLiteral("6") : QStringLiteral("3");
}

HeaderField acikField(int number) {
    Q_ASSERT(number >= 1 && number <= 14);
    // The numbered fields sit next to each other in the enum, so number n is the first one plus n
    // - 1: acikField(3) gives Acik1 + 2, which is Acik3.
    return static_cast<HeaderField>(static_cast<int>(HeaderField::Acik1) + number - 1);
}

HeaderField generalDiscountField(int number) {
    Q_ASSERT(number >= 1 && number <= 3);
    return static_cast<HeaderField>(static_cast<int>(HeaderField::GenelIsk1) + number - 1);
}

LineField iskField(int number) {
    Q_ASSERT(number >= 1 && number <= 6);
    return static_cast<LineField>(static_cast<int>(LineField::Isk1) + number - 1);
}

QString fieldName(HeaderField field) {
    // The field's integer value indexes this table, so the entries must follow the enum's order;
    // at() throws std::out_of_range for a value past the end.
    static const std::array<const char*, kHeaderFieldCount> names{
        "BelgeNo",       "CariKod",        "Tarih",      "TeslimTarihi", "FiyatTarihi",
        "KayitTarihi",   "DuzeltmeTarihi", "SevkTarihi", "KdvDahil",     "PlasiyerKodu",
        "Aciklama",      "Acik1",          "Acik2",      "Acik3",        "Acik4",
        "Acik5",         "Acik6",          "Acik7",      "Acik8",        "Acik9",
        "Acik10",        "Acik11",         "Acik12",     "Acik13",       "Acik14",
        "NakliyeTutari", "OzelKod",        "ProjeKodu",  "KosulKodu",    "OdemeGunu",
        "OdemeTarihi",   "Tipi",           "GenelIsk1",  "GenelIsk2",    "GenelIsk3"};
    return QString::fromLatin1(names.at(static_cast<std::size_t>(field)));
}

QString fieldName(LineField field) {
    static const std::array<const char*, kLineFieldCount> names{
        "StokKodu",  "Miktar",       "DepoKodu",  "DovizTipi",  "FiyatDovizTipi", "DovizFiyati",
        "KdvOrani",  "Isk1",         "Isk2",      "Isk3",       "Isk4",           "Isk5",
        "Isk6",      "BrutFiyat",    "NetFiyat",  "OdemeGunu",  "VadeTarihi",     "Aciklama",
        "ProjeKodu", "TeslimTarihi", "SiparisNo", "SiparisSira"};
    return QString::fromLatin1(names.at(static_cast<std::size_t>(field)));
}

QString callName(ErpCall call) {
    // The table is sized by the last call, Release, so it must list every call in enum order.
    static const std::array<const char*, static_cast<std::size_t>(ErpCall::Release) + 1> names{
        "CreateKernel",    "OpenCompany",      "NewDocument", "NewQuery",   "NewPrinter",
        "DocumentSetting", "NextNumber",       "SetHeader",   "GetHeader",  "AddLine",
        "GetLine",         "GetConditionLine", "SetLine",     "Conditions", "Save",
        "QueryOpen",       "QueryExecute",     "QueryField",  "Print",      "LogOff",
        "Release"};
    return QString::fromLatin1(names.at(static_cast<std::size_t>(call)));
}

} // namespace trelvanto::erp
