#pragma once
// ap_Liste and ap_ListeNew: the catalogue search (columns in CatalogueProcedures.h), and the
// pieces of it that the client's catalogue engine shares: reading the customer, the day, and
// turning one product's facts into a result row.
#include "db/Procedures.h"
#include "site/procedures/CatalogueProceduresPricing.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>

namespace trelvanto::site {

// withPictures: ap_ListeNew, which adds STOK_IMG (the first picture's bytes) after IMG.
db::ProcResult catalogueList(db::Database& db, const db::Params& params, bool withPictures);

// Sorts rows the way every catalogue list is ordered, the same on both servers: by the folded
// text of the key column (Turkish letters next to their plain ones), then by the text itself.
void sortRowsByText(std::vector<QVariantList>& rows, int keyColumn);

// The customer's price condition and multipliers. A representative's search uses 1 and 1.
struct ListeCustomer {
    QVariant kosulKodu; // NULL when the customer has none
    double carpan = 1;
    double iskCarpan = 1;
};
ListeCustomer readListeCustomer(db::Database& db, const QString& cariKod, bool isPlasiyer);
// The same from a row holding the card's KOSUL_KODU, kl_carpan and kl_iskcarpan.
ListeCustomer listeCustomerOf(const db::Row& row, bool isPlasiyer);
// The same from those values as read (a multiplier not stored is nullopt).
ListeCustomer listeCustomerOf(const QString& kosulKodu, std::optional<double> carpan,
                              std::optional<double> iskCarpan, bool isPlasiyer);

// The site's today (the day campaigns and purchase years are judged on).
QDate databaseToday(db::Database& db);

// Everything one result row shows, as read from the site (prices not yet computed).
struct ListeFacts {
    int img = 0;
    QVariant picture; // ap_ListeNew: the first picture's bytes or NULL
    QString code, name, maker, brand, aciklama, aciklama1, aciklama2, aracMarka, olcuBr1;
    int stokNot = 0;
    bool boughtThisYear = false;
    bool boughtLastYear = false;
    bool inBasket = false;
    int equivalenceGroup = 0; // MUADILID
    int equivalents = 0;      // muadil: 0 none, 1 one with stock, 2 none with stock
    int complementary = 0;
    double br1Payda = 0;
    double br2Payda = 0;
    std::array<QString, 4> states;
    std::array<double, 4> balances{};
    int factoryStock = 0;
    double quantityIn = 0;
    double quantityOut = 0;
    double dovFiat = 0;
    QString dovizAciklama;
    double listPrice = 0;
    std::array<double, 7> rates{};
    double vatRate = 0;
    int campaignType = 0; // 0 none
    double campaignPrice = 0;
    double campaignRate = 0;
    double puan = 0;
    double puanDeger = 0;
    QString rafKodu;
    int renk = 0;
};

// The columns of ap_Liste (withPictures false) or ap_ListeNew, and one row of them.
const QStringList& listeColumns(bool withPictures);
QVariantList listeRow(const ListeFacts& facts, const ListeCustomer& customer, bool withPictures);

// The statement that reads the facts of products one by one, up to its WHERE (the caller
// appends a condition over v, VW_LISTE, and s, TB_STOKSABIT), and the values it binds.
QString listeSelectSql(bool withPictures);
db::Params listeSelectParams(const QString& cariKod, const ListeCustomer& customer,
                             const QDate& today);

} // namespace trelvanto::site
