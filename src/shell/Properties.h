#pragma once
// TProperties: the one settings object of the process. It gathers the build constants
// (BuildConstants.h), the local settings file Ayarlar.ini (LocalSettings.h) and, after sign-in,
// the site settings row TB_AYARLAR (SiteSettingsLoader.h). Created once in main and passed by
// reference; every part of the program reads its switches from it by field name.
//
// Connections are made directly to the configured server, so no client-side server alias is
// registered anywhere.
//
// Threads: the main thread only (it reads Ayarlar.ini through LocalSettings).
#include "db/Backend.h"

#include <QString>
#include <cstdint>
#include <stdexcept>

namespace trelvanto::shell {

class LocalSettings;

// A value of Ayarlar.ini that cannot be used (a port that is not a number, an unknown backend).
// It ends the current sign-in attempt; message() is Turkish and names the key.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Windows colour values keep blue in the high byte; this gives 0xRRGGBB for QColor::fromRgb.
constexpr std::uint32_t windowsColourToRgb(std::uint32_t colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

class TProperties {
public:
    // Applies the retired-address migration to Connect/Host, then sets the build constants and
    // defaults; reads the database name and login user from Ayarlar.ini. Keeps a reference to
    // settings, which must outlive this object.
    explicit TProperties(LocalSettings& settings);

    LocalSettings& localSettings() const { return *settings_; }

    // Read from Ayarlar.ini on every call (never cached).
    // Connect/Host_Local when LocalConnection is on, else Connect/Host; trimmed.
    QString HostName() const;
    // The same address; for the brand "Velsor" only the part before the first backslash.
    QString ServisHost() const;
    // Connect/Port; the default port when absent. Throws SettingsError when it is not a number
    // from 1 to 65535.
    int Port() const;
    // Connect/Backend: "sqlite" (also when absent) or "postgresql"; anything else throws
    // SettingsError.
    db::Backend databaseBackend() const;
    // Connect/SslMode: the PostgreSQL connection's TLS mode, "prefer" when absent; a value that
    // is not one of libpq's modes throws SettingsError.
    QString SslMode() const;

    // The sign-in dialog's "Local" box: HostName and ServisHost follow it from the next read.
    void setLocalConnection(bool on);

    // --- build constants and Ayarlar.ini ---
    QString UserName;  // PostgreSQL login of the site database (Connect/User)
    QString DataBase;  // site database: SQLite file or PostgreSQL database (Connect/Database)
    QString EmailPass; // error-report mail password in the site text encoding; supplied at run
                       // time by whoever configures mail, never built in
    QString CompanyWeb;
    QString CompanyBr;
    bool AracMarka = false;
    bool GirisResmi = false;
    bool LocalConnection = false; // set through setLocalConnection from the sign-in dialog
    QString P_Skin;
    std::uint32_t P_FormColor = 0;
    std::uint32_t P_TopBarColorStart = 0;
    std::uint32_t P_TopBarColorStop = 0;
    std::uint32_t P_NameBarColorStar = 0;
    std::uint32_t P_NameBarColorStop = 0;
    std::uint32_t P_HeaderTextColor = 0;
    std::uint32_t P_GridFirstColor = 0;
    std::uint32_t P_GridNextColor = 0;
    std::uint32_t P_GridCostCoulmn = 0;
    std::uint32_t P_GridKmpColor = 0;
    std::uint32_t P_GridActiveColor = 0;
    std::uint32_t P_GridActiveTextColor = 0;
    std::uint32_t P_ComponentsFocusColor = 0;
    std::uint32_t P_NameBarTextColor = 0;
    std::uint32_t P_GroupColor = 0;
    std::uint32_t P_TopBarButtonColorStart = 0;
    std::uint32_t P_TopBarButtonColorStop = 0;
    std::uint32_t P_FormTextColor = 0;
    std::uint32_t P_TopBarTextColor = 0;

    // --- site settings (TB_AYARLAR column in the comment) ---
    QString IskKolon1;    // ISK1NAME
    QString IskKolon2;    // ISK2NAME
    QString IskKolon3;    // ISK3NAME
    QString IskKolon4;    // ISK4NAME
    QString IskKolon5;    // ISK5NAME
    QString IskKolon6;    // ISK6NAME
    QString IskKolon7;    // ISK7NAME
    QString KmpIskontosu; // KMPISKONTOSU
    int SubeKodu = 0;
    int DepoKodu = 0;
    bool SanalPos = false;          // SANALPOS_ISACTIVE
    QString SanalPosUrl;            // SANALPOS_WEB_ADRESYENI
    bool DovizVisible = false;      // DOVIZ_ISVISIBLE
    bool MuadilGelsin = false;      // MUADILGELSIN = "E"
    bool MinSiparisGelsin = false;  // ISMINSIPARIS
    bool IsPlasiyerChange = false;  // ISPLSCHANGE
    bool SiparisLimitAktif = false; // IS_SIPARISLIMIT
    double SiparisLimitTutar = 0;   // SIPARIS_LIMITTUTAR
    QString SiparisLimitMesaj;      // SIPARIS_LIMITMESAJ
    bool KargoLimitAktif = false;   // IS_KARGOLIMIT
    double KargoLimitTutar = 0;     // KARGO_LIMITTUTAR
    QString KargoLimitMesaj;        // KARGO_LIMITMESAJ
    QString MesajBaslik;            // build constant
    QString CepIsk;                 // CEPISKNAME
    int EuroID = 3;
    int DolarID = 4;
    QString YonetimReg;
    QString YonetimKey;
    QString EkBilgi;
    int BannerHeight = 150;
    int BannerWidth = 345;
    int WebBannerHeight = 300;
    int WebBannerWidth = 1200;
    int FooterHeight = 60;
    int FooterWidth = 1280;
    int StokDurum = 1;
    QString StokDurumCaption;
    QString StokDurumCaption1;
    QString StokDurumCaption2;
    QString StokDurumCaption3;
    bool FaturaKilit = false;       // FATURA_KILIT
    bool TumKilit = false;          // TUM_KILIT
    QString FaturaMesaj;            // FATURA_MESAJ
    QString TumMesaj;               // TUM_MESAJ
    bool Vade_UyariSistemi = false; // VADE_UYARI
    double Vade_AltLimit = 0;       // VADE_ALTLIMIT
    int Vade_GecmisGun = 0;         // VADE_GECMISGUN
    QString Vade_Mesaj;             // VADE_MESAJ
    QString FirmaUnvan;             // build constant
    bool MakerHost = true;          // build constant: no reachability test, presence, watchdog
    bool bWebMenu = false;
    bool IsHesapPassword = false;   // HDOKUM_ISPASSWORD
    bool IsIrsaliye = false;        // ISIRSALIYE
    bool IsPrintCheck = false;      // ISPRINTCHECK
    bool IsSepetSorgu = false;      // ISSEPETSORGU
    bool KalemNot = false;          // ISKALEMNOT
    bool BakiyeTakibi = false;      // ISBAKIYETAKIBI
    QString ProjeKodu;              // PROJE_KODU
    bool ProjeAktif = false;        // IS_PROJE
    bool CokluCari = false;         // COKLUCARI
    QString AktarimSirketi;         // vtsunucu_dbase
    QString AktarimTipi;            // AKTARIM_TIPI
    QString DekSeriNo;              // DEK_SERINO
    bool AktarimAktif = false;      // IS_AKTARIM
    bool MuadilVarYok = false;      // MUADILVARYOK
    bool EkrarKarartma = false;     // EKRAN_KARARTMA
    bool MuadilUygulama = false;    // MUADIL_AYRIEKRAN
    QString vtHostName;             // VTSUNUCU_ADRES
    QString vtUserName;             // VTSUNUCU_USER
    QString vtPassword;             // VTSUNUCU_PASSWORD, decoded from the site text encoding
    bool IrsaliyeOzelBasim = false; // IRSALIYE_OZELDIZAYN
    bool Yaslandirma = false;       // YASLANDIRMACIKSIN = "E"
    bool IsCokluSube = false;       // IS_COKLUSUBE
    QString BankaMiCariMi;
    QString MusteriID;
    bool PuanUygulamasi = false; // PUAN_AKTIF
    bool PuanDeger = false;      // PUAN_URUN
    bool SanalPosYeni = false;
    QString SanalPOsUrl2;                      // set by the virtual-POS pages
    bool MuadilCokluEkleme = false;            // MUADILCOKLUEKLEME
    bool SiparisDegisim = false;               // SIPARIS_DEGISIM
    bool SiparisIskontoDegistiremesin = false; // SIPARIS_ISKONTODEGISTIREMESIN
    bool PosExternal = false;                  // SANALPOS_EXTERNAL
    QString Company;                           // PRG_BASLIK
    bool OzelYaslandirma = false;
    bool IadeAktif = false;      // IADE_AKTIF
    QString IadeUrl;             // IADEURL
    bool KdvDahil = false;       // KDVDAHIL
    QString websiteadresi;       // WEBADRESI
    QString katalogAdresi;       // teccat_adres
    QString SeriNo;              // SERINO
    QString Versiyon;            // VERSIYON
    bool SeriOtomatik = false;   // SERIOTOGELSIN = "E"
    bool MuhasebeOnay = false;   // MUHASEBEONAY = "E"
    bool SiparisUyarisi = false; // SIPARIS_UYARISI = "E"
    int YaziHizi = 0;            // YAZIHIZI
    bool WebOem = false;         // WEBOEM
    bool WebB2B = false;
    int BannerSure = 0;                 // BANNER_SURE
    int BannerLeftTekrar = 0;           // BANNER_TEKRAR, at least 100
    int BannerRightTekrar = 0;          // the same value
    int FootherTekrar = 0;              // the same value
    bool FooterIsActive = false;        // ALTBANNER = "E"
    int YYaziTekrar = 0;                // YAZI_TEKRAR
    bool SiparisBakiyeGorunsun = false; // ISSIPARISBAKIYE
    bool CekSenetBugunUyari = false;    // CEKSENET_BUGUN_UYARI
    QString KDatabase;                  // the site database's name, set at sign-in
    bool SepetRehber_HizliCari = false; // SEPET_HIZLICARI
    bool AylikBorcGoster = false;       // AYLIKBORC_GOSTER

private:
    LocalSettings* settings_;
};

} // namespace trelvanto::shell
