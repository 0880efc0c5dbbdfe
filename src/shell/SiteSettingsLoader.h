#pragma once
// Loading the site settings row TB_AYARLAR into TProperties after sign-in, and what the main
// window has to change because of it and because of the user's role. The main window only
// applies a MainWindowSettings; every decision is made here.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::shell {

class TProperties;

// One entry of the shipping-place group rdoSevkiyatYeri on the basket page.
struct ShippingPlace {
    QString caption; // SUBE_ADI
    QString value;   // text of SUBE_KODU immediately followed by the text of DEPO_KODU
    int tag = 0;     // DEPO_KODU
    bool operator==(const ShippingPlace&) const = default;
};

// In picture mode the catalogue grid binds its picture column to STOK_IMG (image editor, width
// 200), btnGorunum reads "Liste Görünüm" with tag 1 and the search runs ap_ListeNew.
inline constexpr auto PictureColumnField = "STOK_IMG";
inline constexpr int PictureColumnWidth = 200;
inline constexpr auto PictureModeButtonCaption = "Liste Görünüm";
inline constexpr int PictureModeButtonTag = 1;
inline constexpr auto PictureModeProcedure = "ap_ListeNew";

// The main-window effects of the columns of a TB_AYARLAR row.
struct SiteColumnEffects {
    bool btnTaccatVisible = false;     // ISKATALOG
    QString btnTaccatCaption;          // KATALOG_NAME
    QString statusInfoText;            // PRG_BILGI: the last status-bar panel
    bool cataloguePictureMode = false; // KATALOG_GORUNUM (see the constants above)
    // RENK1..RENK3 as Windows colours for StyleRenk1..StyleRenk3; empty: the default colour.
    std::optional<std::uint32_t> renk1, renk2, renk3;
    bool btnIadeVisible = false;       // IADE_AKTIF
    bool posBrowserHidden = false;     // SANALPOS_EXTERNAL: WebBrowserPos and btnPos hidden
    QByteArray posImage;               // POS_IMAGE (PNG) for the POS announcement page; empty: none
    bool pnlMusteriAdiVisible = false; // MUSTERIISIM = "E"
    bool scrollingTextOn = false;      // YURUYENYAZI = "E": ledHaber visible, tmrYuruyenYazi on
    bool footerOn = false;             // ALTBANNER = "E": pnlFooter visible, footer rotation starts
    bool pnlIskontoVisible = false;    // FIYATSEKMESI = "E"
    bool topBannersOn = false;         // USTBANNER = "E": both top banner rotations start
    // rdoSevkiyatYeri: one entry per TB_SUBELER row when IsCokluSube, else the single branch of
    // TB_AYARLAR; the first entry is selected; the group is visible only with IsCokluSube.
    std::vector<ShippingPlace> shippingPlaces;
    int selectedShippingPlace = 0; // -1 when the list is empty
    bool shippingGroupVisible = false;
    // Read by ProgramAktifMi.
    bool programMusteriPassive = false;  // PROGRAMMUSTERI_ISPASSIVE
    bool programPlasiyerPassive = false; // PROGRAMPLASIYER_ISPASSIVE
    QString programPassiveMessage;       // PROGRAMPASSIVE_MESSAGE
};

// Parts that depend on the role only; each true flag means "make it visible / enable it",
// false leaves the control as designed (hidden).
struct RoleParts {
    // office users (type 2)
    bool excelMenuItemsVisible = false; // "Excel'e Aktar" of the search and basket grids
    bool pendingDocsEndorseeColumnVisible = false;
    bool btnSatisDestekVisible = false;
    bool tmrSiparisOnayEnabled = false; // receives order messages
    bool timerPosEnabled = false;       // receives POS messages
    // representatives (types 1 and 2)
    bool btnPlasiyerVisible = false;
    bool btnSiparisIslemleriVisible = false;   // "Sipariş İşlemleri"
    bool orderBalanceMenuItemsVisible = false; // mmSiparisBakiye, mmSiparisBakiyeCari
    bool analysisMenuItemsVisible = false;     // mmBugungiren, mmEnCokSatan, mmMarkaSatis
    bool pendingDocsEndorsementDateColumnVisible = false;
    bool todaysQuantityColumnVisible = false;     // today's-arrivals grid
    bool actMusteriBilgileriEnabled = false;      // and btnMusteriBilgi shown
    bool basketSpecialPriceColumnVisible = false; // when the representative may see them
    bool operator==(const RoleParts&) const = default;
};

// The representative card grpTemsilci (TB_PLSKAYIT row of the customer's representative).
struct RepresentativeCard {
    QString name;     // ACIKLAMA
    QString mobile;   // CEPTEL
    QString email;    // EMAIL
    QUrl chatAddress; // the click-to-chat address: phone = "9" + mobile without spaces
};

struct MainWindowSettings {
    // Empty when TB_AYARLAR has no row: every settings-driven control stays as designed.
    std::optional<SiteColumnEffects> columns;
    RoleParts roles;
    // Empty when the representative has no card: grpTemsilci stays hidden.
    std::optional<RepresentativeCard> representative;
};

// What the role-dependent step needs to know of the signed-in user.
struct SettingsUser {
    int userType = 0;              // KullaniciTipi: 0 customer, 1 representative, 2 office user
    bool isRepresentative = false; // Plasiyermi = "E"
    bool siparisMessage = false;   // SiparisMessage
    bool posMessage = false;       // PosMessage
    bool isOzelFiyat = false;      // IsOzelFiyat
    QString cariPlasiyerKodu;      // CariPlasiyerKodu: whose card to show
};

// Runs "select * from tb_ayarlar"; with a row fills the fields of properties (flags read as
// bits, "= E" columns compared with "E", BANNER_TEKRAR raised to at least 100 and copied to the
// three repeat limits, VTSUNUCU_PASSWORD decoded) and the column effects, including the
// shipping places; without a row leaves properties as they are. With or without a row fills the
// role parts and looks up the representative card. Throws db::DbError.
MainWindowSettings loadSiteSettings(db::Database& site, TProperties& properties,
                                    const SettingsUser& user);

// The click-to-chat address for a mobile number: the build's base address with the query key
// "phone" = "9" followed by the number with every space removed.
QUrl chatAddress(const QString& mobile);

// ProgramAktifMi: whether the site lets this user type work. Office users (type 2) are never
// stopped; customers stop when PROGRAMMUSTERI_ISPASSIVE is set, representatives (type 1) when
// PROGRAMPLASIYER_ISPASSIVE is set. When stopped, the caller shows message as a caution and
// ends the program.
struct ProgramActivity {
    bool aktif = true;
    QString message; // PROGRAMPASSIVE_MESSAGE
};
ProgramActivity ProgramAktifMi(const MainWindowSettings& settings, int userType);

} // namespace trelvanto::shell
