#pragma once
// TStokBilgi, the current-item record: one product's facts for the customer acted for, carried
// into the add-to-basket dialog. One instance lives for the whole run (created in main, passed by
// reference) and every SiparisEkle overwrites it. GUI thread only; every call runs on the given
// site connection and throws db::DbError.
#include <QString>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::basket {

// Where an add-to-basket request came from.
inline constexpr auto kFromList = "liste";   // any product list
inline constexpr auto kFromBasket = "sepet"; // the basket grid

class TStokBilgi {
public:
    QString StokKodu;         // product code being added
    QString StokAdi;          // STOK_ADI
    double ListeFiat = 0;     // LISTE_FIAT
    double NetFiat = 0;       // NETMALIYET: the customer's net price after every discount
    double KdvliNetFiyat = 0; // KDVNETMALIYET
    QString StokDurum;        // STOK_DURUM: state code of the main store
    QString StokDurum1;       // STOK_DURUM1
    QString StokDurum2;       // STOK_DURUM2
    int FabrikaDurum = 0;     // TSTOKDURUM: 1 shown, other values hidden
    int MinSiparis = 0;       // BR1_PAYDA, rounded up: the quantity must be a multiple of it
    bool Yeni = true;         // not yet in the basket of the customer acted for
    int Image = 0;            // IMG: 1 with a picture
    int KoliAdedi = 0;        // BR2_PAYDA, rounded up: quantity in one box
    QString Birim;            // OLCU_BR1
    double SiparisMiktar = 0; // quantity of the existing basket row, else 0
    double CepIsk = 0;        // pocket discount of the existing basket row, else 0
    int IskontoKisit = 0;     // KISIT: highest pocket discount allowed for this product
    int KayitNumarasi = 0;    // inckeyno of the existing basket row
    QString GonderimYeri;     // kFromList or kFromBasket
    QString SatirNot;         // line note of the existing basket row, else empty
    QString Uyari;            // UYARI: the product warning; empty when none
    double OzelFiyat = 0;     // special unit price of the existing basket row, else 0

    // Forgets the product facts of the previous call (everything BilgiGetir fills), so that a
    // product the site does not know shows zero prices, never another product's.
    void clearProductFacts();

    // "EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD" for StokKodu and the customer acted for; copies
    // the first row's columns. No row leaves the fields as they were and returns false.
    bool BilgiGetir(db::Database& db, const QString& cariKod);

    // Looks the product up in the basket of the customer acted for. No row: Yeni true and the
    // row fields emptied. A row: Yeni false; from a product list (GonderimYeri "liste") the
    // caution alreadyInBasketNotice is shown first; then the row's quantity, pocket discount,
    // key, note and special price are copied.
    void SepetKotrol(db::Database& db, const QString& cariKod, Interaction& interaction);

    // "EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU": the quantity of this product still open
    // on earlier orders of the customer; 0 when there is no row.
    double SiparisKontrol(db::Database& db, const QString& sCariKod) const;
};

} // namespace trelvanto::basket
