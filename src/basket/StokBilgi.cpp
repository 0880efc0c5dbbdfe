/*
 * Fills TStokBilgi from the site connection. BilgiGetir copies the product's facts for a customer
 * from ap_StokBilgiGetir, SepetKotrol copies the customer's existing basket row for the product,
 * and SiparisKontrol returns the quantity still open on earlier orders. Each call reads only the
 * first row it gets, and clearProductFacts resets what BilgiGetir fills so that an unknown code
 * leaves zeros.
 */
#include "basket/StokBilgi.h"

#include "basket/BasketMessages.h"
#include "common/Interaction.h"
#include "db/Database.h"

#include <cmath>

namespace trelvanto::basket {

namespace {

// Counts such as the minimum order quantity come as numbers; a fraction rounds up.
int wholeUp(double value) {
    // The 1e-9 is subtracted first so that a value only slightly above a whole number does not
    // round up: 12.0000000001 gives 12, 2.5 gives 3, and 0 gives 0.
    return static_cast<int>(std::ceil(value - 1e-9));
}

} // namespace

void TStokBilgi::clearProductFacts() {
    StokAdi.clear();
    ListeFiat = 0;
    NetFiat = 0;
    KdvliNetFiyat = 0;
    StokDurum.clear();
    StokDurum1.clear();
    StokDurum2.clear();
    FabrikaDurum = 0;
    MinSiparis = 0;
    Image = 0;
    KoliAdedi = 0;
    Birim.clear();
    IskontoKisit = 0;
    Uyari.clear();
}

bool TStokBilgi::BilgiGetir(db::Database& db, const QString& cariKod) {
    const db::ProcResult result =
        db.call(QStringLiteral("ap_StokBilgiGetir"),
                {{QStringLiteral("STOK_KODU"), StokKodu}, {QStringLiteral("CARIKOD"), cariKod}});
    // With no row, the fields are left untouched; that is why clearProductFacts comes first when
    // the previous product's facts must not show.
    if (result.rows.isEmpty())
        return false;
    const db::Row row = result.rows.row(0);
    StokAdi = row.text(QStringLiteral("STOK_ADI"));
    ListeFiat = row.toDouble(QStringLiteral("LISTE_FIAT"));
    NetFiat = row.toDouble(QStringLiteral("NETMALIYET"));
    KdvliNetFiyat = row.toDouble(QStringLiteral("KDVNETMALIYET"));
    StokDurum = row.text(QStringLiteral("STOK_DURUM"));
    StokDurum1 = row.text(QStringLiteral("STOK_DURUM1"));
    StokDurum2 = row.text(QStringLiteral("STOK_DURUM2"));
    FabrikaDurum = row.toInt(QStringLiteral("TSTOKDURUM"));
    MinSiparis = wholeUp(row.toDouble(QStringLiteral("BR1_PAYDA")));
    Image = row.toInt(QStringLiteral("IMG"));
    KoliAdedi = wholeUp(row.toDouble(QStringLiteral("BR2_PAYDA")));
    Birim = row.text(QStringLiteral("OLCU_BR1"));
    // KISIT is rounded to the nearest whole number, so 14.6 gives 15.
    IskontoKisit = static_cast<int>(std::lround(row.toDouble(QStringLiteral("KISIT"))));
    // Trimming makes a warning of only whitespace count as none, so no question is asked for it.
    Uyari = row.text(QStringLiteral("UYARI")).trimmed();
    return true;
}

void TStokBilgi::SepetKotrol(db::Database& db, const QString& cariKod, Interaction& interaction) {
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from "
                                "tb_sepet where stok_kodu=:stok_kodu and cari_kodu=:cari_kodu"),
                 {{QStringLiteral("stok_kodu"), StokKodu}, {QStringLiteral("cari_kodu"), cariKod}});
    // With no row, the basket fields are reset so that values from the previous product's row do
    // not carry over.
    if (rows.isEmpty()) {
        Yeni = true;
        SiparisMiktar = 0;
        CepIsk = 0;
        OzelFiyat = 0;
        KayitNumarasi = 0;
        SatirNot.clear();
        return;
    }
    const db::Row row = rows.row(0);
    Yeni = false;
    // The notice is shown before the row's values are copied and only for requests from a product
    // list; requests from the basket grid take the row without it.
    if (GonderimYeri == QLatin1String(kFromList)) {
        interaction.inform(MessageKind::Caution,
                           text::alreadyInBasketNotice(row.text(QStringLiteral("kayit_id")),
                                                       row.toDouble(QStringLiteral("miktar"))));
    }
    SiparisMiktar = row.toDouble(QStringLiteral("miktar"));
    CepIsk = row.toDouble(QStringLiteral("cep_isk"));
    KayitNumarasi = row.toInt(QStringLiteral("inckeyno"));
    SatirNot = row.text(QStringLiteral("sp_not"));
    OzelFiyat = row.toDouble(QStringLiteral("OZELFIYAT"));
}

double TStokBilgi::SiparisKontrol(db::Database& db, const QString& sCariKod) const {
    const db::ProcResult result =
        db.call(QStringLiteral("ap_BekleyenSiparisMiktar"),
                {{QStringLiteral("STOKKODU"), StokKodu}, {QStringLiteral("CARIKODU"), sCariKod}});
    // The first column of the first row is read whatever its name; a result without columns counts
    // as nothing open.
    if (result.rows.isEmpty() || result.rows.columnCount() == 0)
        return 0;
    return result.rows.at(0, 0).toDouble();
}

} // namespace trelvanto::basket
