/*
 * Reads the single TB_AYARLAR row and turns it into TProperties values plus a MainWindowSettings
 * that the main window applies. loadSiteSettings selects the named columns, copies them into
 * properties through fillProperties and derives control effects through columnEffects. It then
 * adds shipping places, whose query depends on the IsCokluSube flag just filled in. Role parts and
 * the representative card are built whether or not a row came back. ProgramAktifMi later reads
 * only the passive flags kept in the column effects.
 */
#include "shell/SiteSettingsLoader.h"

#include "common/SiteTextEncoding.h"
#include "db/Database.h"
#include "shell/BuildConstants.h"
#include "shell/Properties.h"

#include <QUrlQuery>
#include <algorithm>

namespace trelvanto::shell {

namespace {

// BANNER_TEKRAR values below this are raised to it: 20 becomes 100, while 250 stays 250.
constexpr int kMinimumBannerRepeat = 100;

// Compares after trimming and with case kept: "E " counts as set, "e" or anything else does not.
bool isE(const db::Row& row, const char* column) {
    return row.text(QLatin1String(column)).trimmed() == QLatin1String("E");
}
bool bit(const db::Row& row, const char* column) {
    return row.toBool(QLatin1String(column));
}
QString text(const db::Row& row, const char* column) {
    return row.text(QLatin1String(column));
}
int integer(const db::Row& row, const char* column) {
    return row.toInt(QLatin1String(column));
}
double number(const db::Row& row, const char* column) {
    return row.toDouble(QLatin1String(column));
}
// A null column yields no value, so the control keeps its default colour. Otherwise the 64-bit
// value keeps only its low 32 bits; -1 becomes 0xFFFFFFFF.
std::optional<std::uint32_t> colour(const db::Row& row, const char* column) {
    const QVariant value = row.value(QLatin1String(column));
    if (value.isNull()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value.toLongLong());
}

void fillProperties(const db::Row& r, TProperties& p) {
    p.IskKolon1 = text(r, "ISK1NAME");
    p.IskKolon2 = text(r, "ISK2NAME");
    p.IskKolon3 = text(r, "ISK3NAME");
    p.IskKolon4 = text(r, "ISK4NAME");
    p.IskKolon5 = text(r, "ISK5NAME");
    p.IskKolon6 = text(r, "ISK6NAME");
    p.IskKolon7 = text(r, "ISK7NAME");
    p.KmpIskontosu = text(r, "KMPISKONTOSU");
    p.SanalPos = bit(r, "SANALPOS_ISACTIVE");
    p.SanalPosUrl = text(r, "SANALPOS_WEB_ADRESYENI");
    p.DovizVisible = bit(r, "DOVIZ_ISVISIBLE");
    p.MuadilGelsin = isE(r, "MUADILGELSIN");
    p.MinSiparisGelsin = bit(r, "ISMINSIPARIS");
    p.IsPlasiyerChange = bit(r, "ISPLSCHANGE");
    p.SiparisLimitAktif = bit(r, "IS_SIPARISLIMIT");
    p.SiparisLimitTutar = number(r, "SIPARIS_LIMITTUTAR");
    p.SiparisLimitMesaj = text(r, "SIPARIS_LIMITMESAJ");
    p.KargoLimitAktif = bit(r, "IS_KARGOLIMIT");
    p.KargoLimitTutar = number(r, "KARGO_LIMITTUTAR");
    p.KargoLimitMesaj = text(r, "KARGO_LIMITMESAJ");
    p.CepIsk = text(r, "CEPISKNAME");
    p.FaturaKilit = bit(r, "FATURA_KILIT");
    p.TumKilit = bit(r, "TUM_KILIT");
    p.FaturaMesaj = text(r, "FATURA_MESAJ");
    p.TumMesaj = text(r, "TUM_MESAJ");
    p.Vade_UyariSistemi = bit(r, "VADE_UYARI");
    p.Vade_AltLimit = number(r, "VADE_ALTLIMIT");
    p.Vade_GecmisGun = integer(r, "VADE_GECMISGUN");
    p.Vade_Mesaj = text(r, "VADE_MESAJ");
    p.IsHesapPassword = bit(r, "HDOKUM_ISPASSWORD");
    p.IsIrsaliye = bit(r, "ISIRSALIYE");
    p.IsPrintCheck = bit(r, "ISPRINTCHECK");
    p.IsSepetSorgu = bit(r, "ISSEPETSORGU");
    p.KalemNot = bit(r, "ISKALEMNOT");
    p.BakiyeTakibi = bit(r, "ISBAKIYETAKIBI");
    p.ProjeKodu = text(r, "PROJE_KODU");
    p.ProjeAktif = bit(r, "IS_PROJE");
    p.CokluCari = bit(r, "COKLUCARI");
    p.AktarimSirketi = text(r, "vtsunucu_dbase");
    p.AktarimTipi = text(r, "AKTARIM_TIPI");
    p.DekSeriNo = text(r, "DEK_SERINO");
    p.AktarimAktif = bit(r, "IS_AKTARIM");
    p.MuadilVarYok = bit(r, "MUADILVARYOK");
    p.EkrarKarartma = bit(r, "EKRAN_KARARTMA");
    p.MuadilUygulama = bit(r, "MUADIL_AYRIEKRAN");
    p.vtHostName = text(r, "VTSUNUCU_ADRES");
    p.vtUserName = text(r, "VTSUNUCU_USER");
    p.IrsaliyeOzelBasim = bit(r, "IRSALIYE_OZELDIZAYN");
    p.Yaslandirma = isE(r, "YASLANDIRMACIKSIN");
    p.IsCokluSube = bit(r, "IS_COKLUSUBE");
    p.PuanUygulamasi = bit(r, "PUAN_AKTIF");
    p.PuanDeger = bit(r, "PUAN_URUN");
    p.MuadilCokluEkleme = bit(r, "MUADILCOKLUEKLEME");
    p.SiparisDegisim = bit(r, "SIPARIS_DEGISIM");
    p.SiparisIskontoDegistiremesin = bit(r, "SIPARIS_ISKONTODEGISTIREMESIN");
    p.PosExternal = bit(r, "SANALPOS_EXTERNAL");
    p.Company = text(r, "PRG_BASLIK");
    p.IadeAktif = bit(r, "IADE_AKTIF");
    p.IadeUrl = text(r, "IADEURL");
    p.KdvDahil = bit(r, "KDVDAHIL");
    p.websiteadresi = text(r, "WEBADRESI");
    p.katalogAdresi = text(r, "teccat_adres");
    p.SeriNo = text(r, "SERINO");
    p.Versiyon = text(r, "VERSIYON");
    p.SeriOtomatik = isE(r, "SERIOTOGELSIN");
    p.MuhasebeOnay = isE(r, "MUHASEBEONAY");
    p.SiparisUyarisi = isE(r, "SIPARIS_UYARISI");
    p.YaziHizi = integer(r, "YAZIHIZI");
    p.WebOem = bit(r, "WEBOEM");
    p.BannerSure = integer(r, "BANNER_SURE");
    // One raised value feeds all three repeat limits.
    const int repeat = std::max(integer(r, "BANNER_TEKRAR"), kMinimumBannerRepeat);
    p.BannerLeftTekrar = repeat;
    p.BannerRightTekrar = repeat;
    p.FootherTekrar = repeat;
    p.FooterIsActive = isE(r, "ALTBANNER");
    p.YYaziTekrar = integer(r, "YAZI_TEKRAR");
    p.SiparisBakiyeGorunsun = bit(r, "ISSIPARISBAKIYE");
    p.CekSenetBugunUyari = bit(r, "CEKSENET_BUGUN_UYARI");
    p.SepetRehber_HizliCari = bit(r, "SEPET_HIZLICARI");
    p.AylikBorcGoster = bit(r, "AYLIKBORC_GOSTER");
}

// IADE_AKTIF, SANALPOS_EXTERNAL and ALTBANNER are also read in fillProperties, so the properties
// and the effects come from the same row values.
SiteColumnEffects columnEffects(const db::Row& r) {
    SiteColumnEffects e;
    e.btnTaccatVisible = bit(r, "ISKATALOG");
    e.btnTaccatCaption = text(r, "KATALOG_NAME");
    e.statusInfoText = text(r, "PRG_BILGI");
    e.cataloguePictureMode = bit(r, "KATALOG_GORUNUM");
    e.renk1 = colour(r, "RENK1");
    e.renk2 = colour(r, "RENK2");
    e.renk3 = colour(r, "RENK3");
    e.btnIadeVisible = bit(r, "IADE_AKTIF");
    e.posBrowserHidden = bit(r, "SANALPOS_EXTERNAL");
    e.posImage = r.value(QStringLiteral("POS_IMAGE")).toByteArray();
    e.pnlMusteriAdiVisible = isE(r, "MUSTERIISIM");
    e.scrollingTextOn = isE(r, "YURUYENYAZI");
    e.footerOn = isE(r, "ALTBANNER");
    e.pnlIskontoVisible = isE(r, "FIYATSEKMESI");
    e.topBannersOn = isE(r, "USTBANNER");
    e.programMusteriPassive = bit(r, "PROGRAMMUSTERI_ISPASSIVE");
    e.programPlasiyerPassive = bit(r, "PROGRAMPLASIYER_ISPASSIVE");
    e.programPassiveMessage = text(r, "PROGRAMPASSIVE_MESSAGE");
    return e;
}

// A site with branches lists TB_SUBELER in key order; a site without them has its single branch
// in the settings row.
std::vector<ShippingPlace> shippingPlaces(db::Database& site, bool multiBranch) {
    // Only the first query orders its rows, and that order fixes which entry becomes the selected
    // first one.
    const QString sql = multiBranch ? QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM "
                                                     "TB_SUBELER ORDER BY SUBE_KODU,DEPO_KODU")
                                    : QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM "
                                                     "TB_AYARLAR");
    std::vector<ShippingPlace> places;
    for (const db::Row& row : site.query(sql)) {
        // The value joins the two codes as text, so SUBE_KODU "01" and DEPO_KODU "3" give "013"
        // with tag 3.
        places.push_back({text(row, "SUBE_ADI"), text(row, "SUBE_KODU") + text(row, "DEPO_KODU"),
                          integer(row, "DEPO_KODU")});
    }
    return places;
}

// The two blocks are independent. An office user who is also a representative gets both sets. A
// customer who is not a representative gets every flag false.
RoleParts roleParts(const SettingsUser& user) {
    RoleParts parts;
    // The order and POS timers follow the user's message flags rather than being switched on
    // outright.
    if (user.userType == 2) {
        parts.excelMenuItemsVisible = true;
        parts.pendingDocsEndorseeColumnVisible = true;
        parts.btnSatisDestekVisible = true;
        parts.tmrSiparisOnayEnabled = user.siparisMessage;
        parts.timerPosEnabled = user.posMessage;
    }
    if (user.isRepresentative) {
        parts.btnPlasiyerVisible = true;
        parts.btnSiparisIslemleriVisible = true;
        parts.orderBalanceMenuItemsVisible = true;
        parts.analysisMenuItemsVisible = true;
        parts.pendingDocsEndorsementDateColumnVisible = true;
        parts.todaysQuantityColumnVisible = true;
        parts.actMusteriBilgileriEnabled = true;
        // The special-price column also depends on the user's IsOzelFiyat flag.
        parts.basketSpecialPriceColumnVisible = user.isOzelFiyat;
    }
    return parts;
}

// Only the first matching row is used; no row gives an empty card, so grpTemsilci stays hidden.
std::optional<RepresentativeCard> representativeCard(db::Database& site, const QString& code) {
    const db::RecordSet rows =
        site.query(QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"), {{"KOD", code}});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const db::Row row = rows.row(0);
    // chatAddress starts empty and is filled next, because it is derived from the mobile just
    // read.
    RepresentativeCard card{text(row, "ACIKLAMA"), text(row, "CEPTEL"), text(row, "EMAIL"), {}};
    card.chatAddress = chatAddress(card.mobile);
    return card;
}

} // namespace

// Only spaces are removed; dashes or brackets stay. For example, "12 34" gives phone = "91234".
QUrl chatAddress(const QString& mobile) {
    QString digits = mobile;
    digits.remove(u' ');
    QUrl url(build::chatAddressBase());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("phone"), QStringLiteral("9") + digits);
    // setQuery replaces any query already on the base address.
    url.setQuery(query);
    return url;
}

MainWindowSettings loadSiteSettings(db::Database& site, TProperties& properties,
                                    const SettingsUser& user) {
    MainWindowSettings result;
    // The columns read here, by name: the ERP database password (VTSUNUCU_PASSWORD) stays on
    // the server (the workstations' role cannot read it; connections take passwords from
    // libpq's own password file).
    const db::RecordSet settings = site.query(QStringLiteral(
        "SELECT "
        "ISK1NAME, ISK2NAME, ISK3NAME, ISK4NAME, ISK5NAME, ISK6NAME, ISK7NAME, KMPISKONTOSU, "
        "SANALPOS_ISACTIVE, SANALPOS_WEB_ADRESYENI, DOVIZ_ISVISIBLE, MUADILGELSIN, "
        "ISMINSIPARIS, ISPLSCHANGE, IS_SIPARISLIMIT, SIPARIS_LIMITTUTAR, SIPARIS_LIMITMESAJ, "
        "IS_KARGOLIMIT, KARGO_LIMITTUTAR, KARGO_LIMITMESAJ, CEPISKNAME, FATURA_KILIT, "
        "TUM_KILIT, FATURA_MESAJ, TUM_MESAJ, VADE_UYARI, VADE_ALTLIMIT, VADE_GECMISGUN, "
        "VADE_MESAJ, HDOKUM_ISPASSWORD, ISIRSALIYE, ISPRINTCHECK, ISSEPETSORGU, ISKALEMNOT, "
        "ISBAKIYETAKIBI, PROJE_KODU, IS_PROJE, COKLUCARI, vtsunucu_dbase, AKTARIM_TIPI, "
        "DEK_SERINO, IS_AKTARIM, MUADILVARYOK, EKRAN_KARARTMA, MUADIL_AYRIEKRAN, "
        "VTSUNUCU_ADRES, VTSUNUCU_USER, IRSALIYE_OZELDIZAYN, YASLANDIRMACIKSIN, "
        "IS_COKLUSUBE, PUAN_AKTIF, PUAN_URUN, MUADILCOKLUEKLEME, SIPARIS_DEGISIM, "
        "SIPARIS_ISKONTODEGISTIREMESIN, SANALPOS_EXTERNAL, PRG_BASLIK, IADE_AKTIF, IADEURL, "
        "KDVDAHIL, WEBADRESI, teccat_adres, SERINO, VERSIYON, SERIOTOGELSIN, MUHASEBEONAY, "
        "SIPARIS_UYARISI, YAZIHIZI, WEBOEM, BANNER_SURE, BANNER_TEKRAR, ALTBANNER, "
        "YAZI_TEKRAR, ISSIPARISBAKIYE, CEKSENET_BUGUN_UYARI, SEPET_HIZLICARI, "
        "AYLIKBORC_GOSTER, ISKATALOG, KATALOG_NAME, PRG_BILGI, KATALOG_GORUNUM, RENK1, "
        "RENK2, RENK3, MUSTERIISIM, YURUYENYAZI, FIYATSEKMESI, USTBANNER, "
        "PROGRAMMUSTERI_ISPASSIVE, PROGRAMPLASIYER_ISPASSIVE, PROGRAMPASSIVE_MESSAGE, "
        "POS_IMAGE"
        " FROM TB_AYARLAR"));
    // With no row, properties are left untouched and columns stays empty.
    if (!settings.isEmpty()) {
        const db::Row row = settings.row(0);
        fillProperties(row, properties);
        SiteColumnEffects effects = columnEffects(row);
        // This must follow fillProperties, because the branch choice reads IsCokluSube from
        // properties.
        effects.shippingPlaces = shippingPlaces(site, properties.IsCokluSube);
        // An empty list selects -1, so no entry is marked.
        effects.selectedShippingPlace = effects.shippingPlaces.empty() ? -1 : 0;
        effects.shippingGroupVisible = properties.IsCokluSube;
        result.columns = std::move(effects);
    }
    // Computed even without a settings row, from the signed-in user alone.
    result.roles = roleParts(user);
    result.representative = representativeCard(site, user.cariPlasiyerKodu);
    return result;
}

// Type 2, a missing settings row, or a type other than 0 or 1 returns the default, active with no
// message. For example, type 1 with PROGRAMPLASIYER_ISPASSIVE set returns inactive with
// PROGRAMPASSIVE_MESSAGE.
ProgramActivity ProgramAktifMi(const MainWindowSettings& settings, int userType) {
    if (userType == 2 || !settings.columns) {
        return {};
    }
    const SiteColumnEffects& c = *settings.columns;
    const bool stopped =
        (userType == 0 && c.programMusteriPassive) || (userType == 1 && c.programPlasiyerPassive);
    if (!stopped) {
        return {};
    }
    return {false, c.programPassiveMessage};
}

} // namespace trelvanto::shell
