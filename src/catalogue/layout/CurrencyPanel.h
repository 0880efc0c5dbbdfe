#pragma once
// The currency panel above the result grid: the euro and dollar rates of TB_DOVIZ in pnlEuro
// and pnlDolar, shown when the site setting DovizVisible is on.
#include <QString>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
}

namespace trelvanto::catalogue::layout {

// The format of a rate in the panels.
inline constexpr auto kRateFormat = "##.0000";

// The rate of a currency id ("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID");
// 0 when the site has no such row. Throws db::DbError.
double currencyRate(db::Database& site, int dovizId);

// A rate as the panels show it: "##.0000" in the Turkish locale, so 0 shows ",0000" and a rate
// below 1 has no digit before the decimal comma.
QString rateText(double rate);

struct CurrencyPanel {
    bool visible = false; // DovizVisible
    QString euro;         // pnlEuro: the rate of EuroID
    QString dollar;       // pnlDolar: the rate of DolarID
};

// The panel's content; the rates are looked up only when DovizVisible is on. Throws db::DbError.
CurrencyPanel currencyPanel(db::Database& site, const shell::TProperties& properties);

} // namespace trelvanto::catalogue::layout
