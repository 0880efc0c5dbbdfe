#pragma once
// An amount in Turkish words as printed on invoices ("YALNIZ : " + the words): the lira in six
// groups of three digits (KATRİLYON ... BİN, units), no blanks, then ".TL / ", the kuruş and
// ".KR ". 1234.5 gives "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR " (with the trailing blank).
//
// The amount is written with up to 15 significant digits and "." as the separator whatever the
// machine's locale; the kuruş are the first two digits after it, cut and never rounded (12.345
// gives OTUZDÖRT kuruş). Zero gives empty words (".TL / .KR "). The routine has no sign: a
// negative amount is written as its absolute value.
#include <QString>

namespace trelvanto::invoices {

QString amountInWords(double amount);

// The same from the amount's text: digits, optionally "." and fraction digits (an integer part
// of up to 18 digits). Used for amounts beyond 15 significant digits.
QString amountTextInWords(const QString& amountText);

} // namespace trelvanto::invoices
