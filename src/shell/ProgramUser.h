#pragma once
// The signed-in user and the customer acted for. One instance lives for the whole process
// (created empty in main, filled by sign-in, changed by MusteriYukle); it is passed by
// reference. GUI thread only.
#include <QString>
#include <QStringList>
#include <functional>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::shell {

// The user types of KullaniciTipi.
enum UserType : int { kCustomerUser = 0, kRepresentativeUser = 1, kOfficeUser = 2 };

// What the customer-name bar and the status-bar panels show for the customer acted for.
struct CustomerBar {
    QString customerName;  // Cariisim
    QString cariKoduPanel; // "Cari Kodu : " and the code
    QString unvanPanel;    // "Müşteri Ünvanı : " and the title
    QString terminalPanel; // "Terminal No: " and the terminal number
    QString kosulPanel;    // "K1 : " and the condition code
    QString telPanel;      // "Tel: " and the telephone

    // The customer-name bar: the title followed by the settings' EkBilgi.
    QString nameBar(const QString& ekBilgi) const { return customerName + ekBilgi; }
    // The five panels in the order of the status bar.
    QStringList panels() const {
        return {cariKoduPanel, unvanPanel, terminalPanel, kosulPanel, telPanel};
    }
};

class TProgramUser {
public:
    int KullaniciTipi = kCustomerUser; // 0 customer, 1 representative, 2 office user
    QString KullaniciKodu;             // the code the user signed in with
    QString CariKodu;                  // the customer acted for
    QString PlasiyerKodu;              // the representative's own code; empty for customers
    QString Plasiyermi;                // "E" representatives, "H" customers
    QString CariPlasiyerKodu;          // PLSKODU: filter of the representative reports
    QString Durumu;                    // "B" invoices locked, "C" all locked, else free
    int TerninalNo = 0;                // installation value; 1 for representatives
    QString KosulKodu;                 // the customer's condition code
    bool CepIsk = false;               // may grant the extra discount
    bool CepIskKisit = false;          // the extra discount is limited
    bool SiparisGecebilme = false;     // may send orders
    bool Aramayapsin = false;          // a customer may search the catalogue
    bool KargoLimitAktif = false;      // the carriage limit applies to this customer
    bool SiparisMessage = false;       // receives pending-order notifications
    bool PosMessage = false;           // receives POS payment notifications
    QStringList CariStokKisit;         // item restriction lines (kept empty)
    // Lines appended to customer look-ups and lists, each SQL text beginning with "AND". Never
    // cleared: every representative sign-in attempt that returns a row appends its line.
    QStringList PlasiyerCariKisit;
    QString TicarisetUser;     // the representative's ERP user name
    QString TicarisetPassword; // the representative's ERP password, decoded
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari; // group code shared by the accounts of one customer
    double FYedek = 0;
    QString SYedek;
    bool bYedek = false; // selects the brand-specific price columns
    bool IsOzelFiyat = false;
    QString IadeYetki; // role passed to the returns request

    // Called at the end of every MusteriYukle with what the bars now show; the main window sets
    // it once to update its bars and refresh the page in view (the basket page reloads the
    // basket; the search page searches again or is cleared).
    std::function<void(const CustomerBar&)> customerChanged;

    bool isRepresentative() const { return Plasiyermi == QLatin1String("E"); }

    // Makes `cariKod` the customer acted for: "select * from VW_CARI where cari_kod=:cari_kod",
    // then CariKodu and the customer fields (title, address, province, district, telephone,
    // account state, group code, carriage-limit switch, condition code). A code without a
    // customer leaves those fields empty. `terminalNo` is not used. Runs customerChanged and
    // returns the bars' texts. Throws db::DbError.
    CustomerBar MusteriYukle(db::Database& db, const QString& cariKod, int terminalNo = 0);

    // The bars' texts for the current fields.
    CustomerBar customerBar() const;
};

} // namespace trelvanto::shell
