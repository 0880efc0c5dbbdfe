/*
 * Loads the customer acted for from VW_CARI into TProgramUser's fields and builds the status-bar
 * texts from those fields. MusteriYukle passes customerChanged the same texts it returns.
 */
#include "shell/ProgramUser.h"

#include "db/Database.h"

namespace trelvanto::shell {

CustomerBar TProgramUser::MusteriYukle(db::Database& db, const QString& cariKod,
                                       int /*terminalNo*/) {
    const db::RecordSet customer =
        db.query(QStringLiteral("select * from VW_CARI where cari_kod=:cari_kod"),
                 {{QStringLiteral("cari_kod"), cariKod}});
    // With no row, every text field becomes empty and the carriage limit becomes false, but
    // CariKodu still takes the requested code, so the bar shows the code with an empty title.
    const bool found = !customer.isEmpty();
    const auto text = [&](const char* column) {
        return found ? customer.row(0).text(QLatin1String(column)) : QString();
    };
    CariKodu = cariKod;
    Cariisim = text("cari_isim");
    CariAdres = text("adres1");
    CariIl = text("il");
    CariIlce = text("ilce");
    CariTel = text("tel1");
    Durumu = text("cari_durumu");
    AyniCari = text("AYNICARI");
    KargoLimitAktif = found && customer.row(0).toBool(QStringLiteral("IS_KARGOLIMIT"));
    KosulKodu = text("KOSUL_KODU");

    const CustomerBar bar = customerBar();
    if (customerChanged) {
        customerChanged(bar);
    }
    return bar;
}

CustomerBar TProgramUser::customerBar() const {
    CustomerBar bar;
    bar.customerName = Cariisim;
    bar.cariKoduPanel = QStringLiteral("Cari Kodu : ") + CariKodu;
    bar.unvanPanel = QStringLiteral("Müşteri Ünvanı : ") + Cariisim;
    // MusteriYukle does not set TerninalNo; the panel shows whatever sign-in stored there, for
    // example "Terminal No: 1" for a representative.
    bar.terminalPanel = QStringLiteral("Terminal No: ") + QString::number(TerninalNo);
    bar.kosulPanel = QStringLiteral("K1 : ") + KosulKodu;
    bar.telPanel = QStringLiteral("Tel: ") + CariTel;
    return bar;
}

} // namespace trelvanto::shell
