#pragma once
// Signing in: the check against the site (KullaniciGirisTest), the customer rights (YetkiYukle)
// and the logic of the sign-in dialog TfrmGirisEkrani (SignInForm): what it shows, what one
// "Giriş" does and what closing it stores. The dialog only binds controls to SignInForm.
// GUI thread only: the site connection belongs to the main thread.
#include "common/Interaction.h"
#include "db/ConnectionSettings.h"
#include "shell/InstallationValues.h"
#include "shell/SessionFlags.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace trelvanto::db {
class Database;
class Row;
} // namespace trelvanto::db

namespace trelvanto::shell {

class TProperties;
class TProgramUser;
class SecretStore;

// The sign-in mode of an installation (InstallationValues::girisModu) and of KullaniciGirisTest.
enum SignInMode : int { kRepresentativeSignIn = 0, kCustomerSignIn = 1 };

// Results of KullaniciGirisTest: the SONUC of ap_LoginKontrol, or what the client found itself.
enum SignInResult : int {
    kSignInOk = 0,
    kSiteUnavailable = 1,    // the site connection could not be opened
    kDefinitionsProblem = 2, // SONUC 2
    kHostUnreachable = 3,    // the service host did not answer (or SONUC 3)
    kUserRefused = 6,        // SONUC 6: this code may not sign in here
    kWrongPassword = 7,      // SONUC 7
    kNoTerminal = 8,         // ap_LoginKontrol returned no row
    // Not results of KullaniciGirisTest; the dialog's own outcomes:
    kSettingsProblem = -1, // Ayarlar.ini holds an unusable value (see SettingsError)
    kUpdating = -2,        // the updater found a newer version and ran its wizard
};

// How the sign-in dialog reacts to a result.
struct SignInOutcome {
    int result = kSignInOk;
    QString message; // empty: no message
    MessageKind kind = MessageKind::Caution;
    bool dialogStaysOpen = false; // false: the dialog closes
    bool sessionOpen = false;     // false with the dialog closed: the program ends
};

// The reaction table: 0 closes with the session open; 1 and 7 keep the dialog open; 2, 3, 6, 8
// and any other result close it and end the program, 2, 3, 6 and 8 with their message.
SignInOutcome signInOutcome(int result);

// The initial password of new accounts; signing in with it makes the password change mandatory.
inline QString initialPassword() {
    return QStringLiteral("wub");
}

// Opens the site connection; throws db::DbError when it cannot.
using SiteOpener = std::function<std::unique_ptr<db::Database>(const db::ConnectionSettings&)>;
// A TCP reachability test of host:port.
using PortTest = std::function<bool(const QString& host, int port)>;

// The sign-in part of the data module. It owns no connection: it replaces the data module's site
// connection (dbSirket) on every attempt and leaves the new one open.
class SignIn {
public:
    struct Ports {
        SiteOpener openSite;    // default: site::openSite
        PortTest portOpen;      // default: tcpPortOpen with its default time-out
        QString programVersion; // default: programVersionText()
    };

    // All references must outlive this object.
    SignIn(TProperties& properties, TProgramUser& user, std::unique_ptr<db::Database>& dbSirket,
           Ports ports = {});

    // The installation's terminal number, used in the application name and sent to the site;
    // a representative's TerninalNo becomes 1 after an attempt, this stays. Until it is set, the
    // user's TerninalNo is taken.
    void setInstallationTerminal(int terminalNo) { installationTerminal_ = terminalNo; }

    // One sign-in check, `KullaniciTipi` being the sign-in mode (0 representative, 1 customer)
    // and `Kontrol` false for a sign-in:
    //  1. MakerHost off and a server backend: a TCP test of ServisHost:Port; failing, result 3
    //     and nothing else happens (an SQLite site is a local file and has no host to test);
    //  2. KDatabase := DataBase; the site connection is closed and opened again under the
    //     application name code ".t" terminal ".v" version; failing, result 1;
    //  3. ap_LoginKontrol with the password's digest; no row, result 8;
    //  4. the user is filled from the row whatever SONUC says (customers: type 0, "H", no
    //     representative code, no extra discount; representatives: "E", their code, terminal 1,
    //     may send orders, the PLSKISIT line appended to PlasiyerCariKisit) and SONUC returned.
    //     A PLSKISIT line that is not one condition over the customer view's columns is not
    //     appended: a restriction that matches no customer is, and restrictionRefused() says so.
    // Throws SettingsError when Ayarlar.ini holds an unusable port or backend, and db::DbError
    // when ap_LoginKontrol fails on an open connection.
    int KullaniciGirisTest(const QString& KullaniciKodu, const QString& KullaniciSifre,
                           int KullaniciTipi, bool Kontrol = false);

    // The application name of the last attempt.
    const QString& lastApplicationName() const { return applicationName_; }
    // Why the last result 1 happened when the server was reached but refused the site (for
    // example a schema this program does not know); empty for an unreachable server.
    const QString& lastOpenError() const { return openError_; }
    db::Database* site() const { return dbSirket_.get(); }
    // Whether the last attempt refused the representative's PLSKISIT line.
    bool restrictionRefused() const { return restrictionRefused_; }
    // The presence token the site issued at the last successful sign-in (empty after a refused
    // sign-in; a check keeps it): the presence identity line carries it.
    const QString& presenceToken() const { return presenceToken_; }

private:
    void fillCustomer(const db::Row& row);
    void fillRepresentative(const db::Row& row, const QString& code);

    TProperties& properties_;
    TProgramUser& user_;
    std::unique_ptr<db::Database>& dbSirket_;
    Ports ports_;
    int installationTerminal_ = 0;
    QString applicationName_;
    QString openError_;
    bool restrictionRefused_ = false;
    QString presenceToken_;
};

// A customer workstation's rights, as ap_CariYetkiGetir gives them, for the main window.
struct CustomerRights {
    bool siparisGecme = true;       // SIPARIS_GECME: may send orders (SiparisGecebilme)
    bool aramaYapsin = true;        // ARAMA_YAPSIN: may search (Aramayapsin)
    bool hareketGorme = true;       // HAREKET_GORME: page tabCariHareket
    bool yaslandirmaGorme = true;   // YASLANDIRMA_GORME: button btnYaslandirma
    bool posKullanim = true;        // POS_KULLANIM: page tabPos and button btnSanalPos
    bool bekleyenEvrakGorme = true; // BEKLEMEVRAK_GORME: page tabEvrakListesi
    bool enCokSatanGorme = true;    // ENCOKSATAN_GORME: page tabEnCokSatan
    bool markaSatisGorme = true;    // REPXPERT_GORME: page tabMarkaSatis
    bool resimGoster = true;        // RESIM_GOSTER: picture columns of catalogue and basket
    bool muadilGoster = true;       // MUADIL_GOSTER: equivalents columns, mmMuadilleriniGoster
    bool miktarGosterme = false;    // MIKTAR_GOSTERME: true hides the quantity columns
    bool operator==(const CustomerRights&) const = default;
};

// Loads a customer's rights: SiparisGecebilme and Aramayapsin become true, then ap_CariYetkiGetir
// runs; with a row, both take its values and the row's rights are returned; without one,
// nullopt: every rights-driven control stays as designed. Throws db::DbError.
std::optional<CustomerRights> YetkiYukle(db::Database& db, TProgramUser& user,
                                         const QString& aCariKod, int aTerminalNo);

// What the sign-in dialog shows.
struct SignInFormState {
    QString versionLabel;      // "Versiyon: " and the program version
    QString terminalLabel;     // "Terminal : " and the terminal number
    bool localVisible = false; // the "Local" box exists in sign-in mode 0 only
    QString kullaniciKodu;
    QString kullaniciSifre;
    bool local = false;
    bool sifreHatirla = false;
};

// The logic of the sign-in dialog. The remembered password lives in the secret store under
// rememberedPasswordKey(code); Ayarlar.ini only keeps whether to remember it (Giris/PassChk).
// Where the store keeps nothing (no keychain), the password box simply opens empty.
class SignInForm {
public:
    // Runs before the attempt; returns true when the updater found a newer version and ran its
    // wizard (the dialog then closes and the session stays closed).
    using UpdateCheck = std::function<bool()>;

    // Creating the dialog: the installation values go to the form (sign-in mode) and to the user
    // (terminal number; the default user code is proposed when no code was saved).
    SignInForm(SignIn& signIn, TProperties& properties, TProgramUser& user, SessionFlags& flags,
               SecretStore& secrets, InstallationValues installation, UpdateCheck updateCheck = {});

    int girisModu() const { return installation_.girisModu; }

    // Showing the dialog: the labels, the saved code (Giris/bayi_kodu, else the default user
    // code), the two boxes (Giris/local, Giris/PassChk) and, with the remember box on, the
    // remembered password of that code.
    SignInFormState show();

    // "Giriş": clears GirisYapildi, sets LocalConnection from the box, runs the update check and
    // then KullaniciGirisTest. On success: Giris/bayi_kodu and Giris/Terminal are written,
    // GirisYapildi set, KullaniciKodu set, a customer becomes the customer acted for
    // (MusteriYukle), and the initial password sets SifreDegismeli. Returns nullopt, doing
    // nothing, when called while an attempt runs (a nested close passes through). A database
    // error during the attempt counts as result 1; when the server was reached but refused the
    // site, its reason follows the message on a new line.
    std::optional<SignInOutcome> attempt(const QString& code, const QString& password, bool local);
    bool attempting() const { return attempting_; }

    // Closing the dialog in any way: writes Giris/local and Giris/PassChk; keeps the password in
    // the secret store when the remember box is on, else forgets it. Returns false when the
    // password was to be remembered but the store could not keep it.
    bool close(const QString& code, const QString& password, bool local, bool sifreHatirla);

private:
    SignIn& signIn_;
    TProperties& properties_;
    TProgramUser& user_;
    SessionFlags& flags_;
    SecretStore& secrets_;
    InstallationValues installation_;
    UpdateCheck updateCheck_;
    bool attempting_ = false;
};

} // namespace trelvanto::shell
